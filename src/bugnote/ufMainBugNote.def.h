#pragma once
// Stored definition of the feedback wizard's window frmMainBugReporter.

#include <string_view>

// The order of some lists carries meaning. Items of chgEnvOptions are bits of a mask, so the first
// is 1 and the sixth is 32, and items of comFeedbackType are cast to the feedback type by
// position. Names between percent signs, such as %BugsAddress%, must keep their spelling to be
// replaced. In quoted texts #39 is an apostrophe, #13#10 a line break, and + joins the pieces of
// one long line. The raw string ends at its def delimiter, so plain parentheses and quotes in the
// text need no escaping.
inline constexpr std::string_view kfrmMainBugReporterDefinition = R"def(
object frmMainBugReporter: TfrmMainBugReporter
  Left = 236
  Top = 170
  Width = 661
  Height = 428
  Caption = 'Orbanel - send bug report / suggestion'
  Color = clBtnFace
  Constraints.MinHeight = 400
  Constraints.MinWidth = 530
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  Position = poScreenCenter
  ShowHint = True
  OnCreate = FormCreate
  OnDestroy = FormDestroy
  OnShow = FormShow
  PixelsPerInch = 96
  TextHeight = 13
  object LMDAssist1: TLMDAssist
    Left = 0
    Top = 0
    Width = 661
    Height = 428
    Align = alClient
    ActivePage = LMDAssistPage1
    Buttons = [abCustom, abCancel]
    CustomStrings.Strings = (
      'Save'
      'Help'
      'Prior'
      'Next'
      'Cancel'
      'Send'
      'Close')
    OnCompleted = LMDAssist1Completed
    OnCancelClick = LMDAssist1CancelClick
    OnCustomClick = LMDAssist1CustomClick
    object LMDAssistPage1: TLMDAssistPage
      Left = 0
      Top = 0
      Width = 649
      Height = 350
      object Label7: TLabel
        Left = 32
        Top = 308
        Width = 209
        Height = 13
        Anchors = [akLeft, akBottom]
        Caption = 'More information on producer'#39's home page:'
      end
      object labMainPage: TLMDSimpleLabel
        Left = 248
        Top = 308
        Width = 89
        Height = 15
        Anchors = [akLeft, akBottom]
        AutoSize = False
        Caption = 'orbanel.example'
        Cursor = crHandPoint
        Font.Charset = DEFAULT_CHARSET
        Font.Color = clBlue
        Font.Height = -11
        Font.Name = 'MS Sans Serif'
        Font.Style = [fsUnderline]
        ParentFont = False
        JumpMode = jmInternet
      end
      object labSupport: TLMDSimpleLabel
        Left = 344
        Top = 308
        Width = 42
        Height = 15
        Anchors = [akLeft, akBottom]
        AutoSize = False
        Caption = '/support'
        Cursor = crHandPoint
        Font.Charset = DEFAULT_CHARSET
        Font.Color = clBlue
        Font.Height = -11
        Font.Name = 'MS Sans Serif'
        Font.Style = [fsUnderline]
        ParentFont = False
        JumpMode = jmInternet
      end
      object labCopyright: TLabel
        Left = 32
        Top = 328
        Width = 3
        Height = 13
        Anchors = [akLeft, akBottom]
      end
      object memIntro: TMemo
        Left = 24
        Top = 16
        Width = 604
        Height = 281
        Anchors = [akLeft, akTop, akRight, akBottom]
        Color = clBtnFace
        Lines.Strings = (
          'This wizard will help you to send information about bug or suggestion.'
          
            'The report will be generated in the form of e-mail message which' +
            ' can be sent to the producer of %AppShortName%.'
          ''
          'Each report contains:'
          ''
          
            '-  Unique report ID - generated basing on computer'#39's name and cu' +
            'rrent time (but there is no way to read the computer name from t' +
            'his ID).'
          
            '   This parameter is used in case when you would like to know th' +
            'e status of bug fix for your report.'
          
            '-  Optional environment description - user decides, what kind of' +
            ' information he/she want to be reported. This information can be' +
            ' helpful for us in the process of error cause detection.'
          '-  Report title'
          '-  Report body'
          ''
          'Report can be a bug report or another type of feedback information.'
          'In particular, it can be an order for implementation of new functions.'
          ''
          
            'Important note: reports prepared in the non-standard format can ' +
            'be automatically rejected by our report verification system.'
          
            'Before sending the report please verify that it is not detected ' +
            'yet by any other person.')
        ReadOnly = True
        TabOrder = 0
        TabStop = False
        WordWrap = False
      end
    end
    object LMDAssistPage2: TLMDAssistPage
      Left = 0
      Top = 0
      Width = 649
      Height = 350
      OnCompleted = LMDAssistPage2Completed
      object Label6: TLabel
        Left = 64
        Top = 24
        Width = 391
        Height = 39
        Caption = 
          'If you want to send a bug report the description of your environ' +
          'ment can be helpful.'#13#10'Please decide, which parts of your environ' +
          'ment should be reported.'#13#10
        WordWrap = True
      end
      object chgEnvOptions: TLMDCheckGroup
        Left = 64
        Top = 72
        Width = 297
        Height = 233
        Hint = 
          'Environment domains, which should be reported '#13#10'( more included' +
          ' details means more chances for successful bug fix )'
        Caption = 'Environment domains which will be reported'
        ItemOffset = 10
        Items.Strings = (
          'Orbanel version and configuration'
          'Database version'
          'System version and configuration'
          'Processor and amount of memory'
          'Internet connection type'
          'Locale and keyboard settings')
        TabOrder = 0
        OnChange = chgEnvOptionsChange
      end
      object chkHidePersonal: TLMDCheckBox
        Left = 64
        Top = 314
        Width = 297
        Height = 17
        Hint = 
          'Your user name, computer name and home folder are replaced in th' +
          'e report by tokens that do not reveal them'
        Caption = 'Hide personal details'
        TabOrder = 1
      end
    end
    object LMDAssistPage3: TLMDAssistPage
      Left = 0
      Top = 0
      Width = 649
      Height = 350
      OnBeforeShowPage = LMDAssistPage3BeforeShowPage
      OnCompleted = LMDAssistPage3Completed
      object Label1: TLabel
        Left = 40
        Top = 24
        Width = 76
        Height = 13
        Caption = 'Report identifier'
      end
      object Label2: TLabel
        Left = 40
        Top = 72
        Width = 51
        Height = 13
        Caption = 'Report title'
      end
      object Label3: TLabel
        Left = 40
        Top = 120
        Width = 53
        Height = 13
        Caption = 'Description'
      end
      object Label4: TLabel
        Left = 405
        Top = 72
        Width = 55
        Height = 13
        Caption = 'Report type'
      end
      object edReportID: TEdit
        Left = 40
        Top = 40
        Width = 225
        Height = 21
        Color = clBtnFace
        ReadOnly = True
        TabOrder = 0
        TabStop = False
      end
      object edShortSubject: TEdit
        Left = 40
        Top = 88
        Width = 353
        Height = 21
        TabOrder = 1
        OnChange = memDescChange
      end
      object memDesc: TMemo
        Left = 40
        Top = 136
        Width = 353
        Height = 193
        Anchors = [akLeft, akTop, akRight, akBottom]
        ScrollBars = ssVertical
        TabOrder = 3
        OnChange = memDescChange
      end
      object comFeedbackType: TComboBox
        Left = 405
        Top = 88
        Width = 204
        Height = 21
        Style = csDropDownList
        Anchors = [akLeft, akTop, akRight]
        ItemHeight = 13
        Items.Strings = (
          'Information'
          'Small error - workaround found'
          'Medium error - makes work difficult'
          'Critical error - makes work impossible'
          'Order for functionality')
        TabOrder = 2
        OnChange = comFeedbackTypeChange
      end
      object chkRepeatableBug: TLMDCheckBox
        Left = 405
        Top = 136
        Width = 204
        Height = 17
        Hint = 'Select this option if the error is repeatable'
        Anchors = [akTop, akRight]
        Caption = 'Error is repeatable'
        TabOrder = 4
      end
      object chkMultiMachineBug: TLMDCheckBox
        Left = 405
        Top = 166
        Width = 204
        Height = 17
        Hint = 
          'Select this option if the error can'#13#10'be repeated on several comp' +
          'uters'
        Anchors = [akTop, akRight]
        Caption = 'Error occurs on several computers'
        TabOrder = 5
      end
      object chkLogIncluded: TLMDCheckBox
        Left = 405
        Top = 196
        Width = 140
        Height = 31
        Hint = 
          'If the error is included inside the file log of any of applicati' +
          'ons,'#13#10'please include it in the report - it could help us detect' +
          ' the error more efficiently.'
        Anchors = [akTop, akRight]
        AutoSize = True
        Caption = 'Yes, I'#39've included part of'#13#10'application'#39's log'
        TabOrder = 6
      end
    end
    object LMDAssistPage4: TLMDAssistPage
      Left = 0
      Top = 0
      Width = 649
      Height = 350
      OnBeforeShowPage = LMDAssistPage4BeforeShowPage
      object Label5: TLabel
        Left = 20
        Top = 145
        Width = 32
        Height = 13
        Caption = 'Report'
      end
      object memFinalNotes: TMemo
        Left = 21
        Top = 8
        Width = 607
        Height = 129
        Anchors = [akLeft, akTop, akRight]
        Color = clBtnFace
        Lines.Strings = (
          'The report below should be sent by e-mail.'
          'If you press "Send" the default e-mail program will be executed'
          
            'After this operation please go to the message body and execute "' +
            'Paste" / Ctrl+V.'
          ''
          
            'If the e-mail client program execution will fail you can open it' +
            ' manually - the report is now in the system'#39's clippboard.'
          
            'In that case, all you have to do is to create a new message, set' +
            ' receiver'#39's address to: "%BugsAddress%",'
          
            'in the subject put "%AppShortName%", and in the body of the mess' +
            'age execute "Paste" or Ctrl+V.'
          'If you want to preview the contents of report, press "Save".')
        ReadOnly = True
        ScrollBars = ssVertical
        TabOrder = 0
        WordWrap = False
      end
      object memReport: TMemo
        Left = 21
        Top = 160
        Width = 607
        Height = 161
        Anchors = [akLeft, akTop, akRight, akBottom]
        Color = clBtnFace
        ReadOnly = True
        ScrollBars = ssBoth
        TabOrder = 1
        WordWrap = False
      end
      object chkUseMAPI: TCheckBox
        Left = 24
        Top = 326
        Width = 97
        Height = 17
        Anchors = [akLeft, akBottom]
        Caption = 'Use MAPI'
        TabOrder = 2
      end
      object labUnkeptChars: TLabel
        Left = 72
        Top = 145
        Width = 556
        Height = 13
        Anchors = [akLeft, akTop, akRight]
        AutoSize = False
        Font.Color = clRed
        ParentFont = False
      end
      object labKeptCopy: TLabel
        Left = 136
        Top = 328
        Width = 55
        Height = 13
        Anchors = [akLeft, akBottom]
        Caption = 'Kept copy:'
        Visible = False
      end
      object edKeptCopy: TEdit
        Left = 200
        Top = 324
        Width = 428
        Height = 21
        Anchors = [akLeft, akRight, akBottom]
        Color = clBtnFace
        ReadOnly = True
        TabOrder = 3
        Visible = False
      end
    end
  end
  object sdSaveReport: TSaveDialog
    DefaultExt = '.xml'
    Filter = 'XML files (*.xml)|*.xml|All files (*.*)|*.*'
    Options = [ofOverwritePrompt, ofHideReadOnly, ofPathMustExist, ofEnableSizing]
    Title = 'Save report'
  end
  object XlCompTrans: TXlCompTranslator
    OnTranslate = XlCompTransTranslate
  end
end
)def";
