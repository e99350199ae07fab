/*
 * Gives the constructor of TdmLangDict the text from which the module is built: one dictionary
 * object, its load handler and its list of property keys. The names tie the text to that
 * constructor, which registers XlDictionary1 and XlDictionary1Load in the same spelling, so a
 * rename has to be made in both places.
 */
#pragma once
// Stored definition of the data module dmLangDict.

#include <string_view>

// Each entry has the form Prop.class.property, as in Prop.TLabel.Caption for the Caption of a
// TLabel. The closing parenthesis of the list follows the last entry, so an entry added at the end
// has to take it over.
inline constexpr std::string_view kdmLangDictDefinition = R"def(
object dmLangDict: TdmLangDict
  object XlDictionary1: TXlDictionary
    OnLoad = XlDictionary1Load
    TranslatedItems.Strings = (
      'Prop.TAction.Caption'
      'Prop.TAction.Hint'
      'Prop.TButton.Caption'
      'Prop.TCheckBox.Caption'
      'Prop.TCombobox.Items'
      'Prop.TForm.Caption'
      'Prop.TGroupBox.Caption'
      'Prop.TKvVSNavButton.Hint'
      'Prop.TLabel.Caption'
      'Prop.TLMDButton.Caption'
      'Prop.TLMDCheckBox.Caption'
      'Prop.TLMDCheckBox.Hint'
      'Prop.TLMDCheckGroup.Caption'
      'Prop.TLMDCheckGroup.Hint'
      'Prop.TLMDCheckGroupButton.Caption'
      'Prop.TLMDImageListItem.Description'
      'Prop.TLMDLabel.Caption'
      'Prop.TLMDLabel.Hint'
      'Prop.TLMDSimpleLabel.Caption'
      'Prop.TLMDSpeedButton.Caption'
      'Prop.TLMDSpeedButton.Hint'
      'Prop.TMenuItem.Caption'
      'Prop.TMenuItem.Hint'
      'Prop.TOpenDialog.DefaultExt'
      'Prop.TOpenDialog.Filter'
      'Prop.TOpenDialog.Title'
      'Prop.TRadioGroup.Caption'
      'Prop.TSaveDialog.DefaultExt'
      'Prop.TSaveDialog.Filter'
      'Prop.TSaveDialog.Title'
      'Prop.TSpeedButton.Caption'
      'Prop.TSpeedButton.Hint'
      'Prop.TStaticText.Caption'
      'Prop.TTabSheet.Caption'
      'Prop.TVirtualPropertyTree.DefaultText'
      'Prop.TVirtualStringTree.DefaultText')
  end
end
)def";
