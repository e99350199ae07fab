/*
 * Holds the text from which the setup window's constructor creates its controls. Names link the
 * two: the object names match the RegisterField calls and the handler names match the
 * RegisterMethod calls in the form's constructor. The compiler does not check these links, so a
 * rename must be made in both places.
 */
#pragma once
// Stored definition of the setup selector's window frmMain.

#include <string_view>

// The order of Items.Strings is fixed by btnRunClick, which takes index 0 as the server, 1 as the
// client and the rest as browsing, so a new option must not be put in front. labVer has no caption
// here because FormCreate writes the version into it. TranslatedItems names class and property
// pairs, so "Prop.TButton.Caption" stands for the captions of buttons.
inline constexpr std::string_view kfrmMainDefinition = R"def(
object frmMain: TfrmMain
  Left = 192
  Top = 107
  ActiveControl = rdSetupOption
  BorderStyle = bsDialog
  Caption = 'Orbanel Setup'
  ClientHeight = 291
  ClientWidth = 416
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  Position = poScreenCenter
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object Panel1: TPanel
    Left = 41
    Top = 16
    Width = 334
    Height = 25
    Anchors = [akLeft, akTop, akRight]
    BevelOuter = bvNone
    Caption = 'Welcome to Kestrava Orbanel'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -16
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    TabOrder = 0
  end
  object rdSetupOption: TRadioGroup
    Left = 44
    Top = 53
    Width = 329
    Height = 177
    Anchors = [akLeft, akTop, akRight, akBottom]
    Caption = 'Please select install option'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    Items.Strings = (
      'Install Orbanel Server'
      'Install Orbanel Client'
      'Browse setup files')
    ParentFont = False
    TabOrder = 1
    TabStop = True
    OnClick = rdSetupOptionClick
  end
  object Panel2: TPanel
    Left = 0
    Top = 240
    Width = 416
    Height = 51
    Align = alBottom
    BevelOuter = bvNone
    BorderWidth = 3
    TabOrder = 2
    object Bevel1: TBevel
      Left = 3
      Top = 3
      Width = 410
      Height = 45
      Align = alClient
      Shape = bsTopLine
    end
    object labVer: TLabel
      Left = 11
      Top = 16
      Width = 174
      Height = 13
      AutoSize = False
    end
    object btnRun: TButton
      Left = 224
      Top = 16
      Width = 75
      Height = 25
      Anchors = [akRight, akBottom]
      Caption = 'Run'
      TabOrder = 0
      OnClick = btnRunClick
    end
    object Button2: TButton
      Left = 312
      Top = 16
      Width = 75
      Height = 25
      Anchors = [akRight, akBottom]
      Caption = 'Cancel'
      TabOrder = 1
      OnClick = Button2Click
    end
  end
  object XlCompTranslator1: TXlCompTranslator
    Dictionary = XlDictionary1
    AppEnabled = True
  end
  object XlDictionary1: TXlDictionary
    TranslatedItems.Strings = (
      'Prop.TButton.Caption'
      'Prop.TForm.Caption'
      'Prop.TGroupButton.Caption'
      'Prop.TPanel.Caption'
      'Prop.TRadioGroup.Caption')
    OnLoad = XlDictionary1Load
  end
  object XPManifest1: TXPManifest
  end
end
)def";
