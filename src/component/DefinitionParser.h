#pragma once
// The text form of stored definitions of forms and data modules, read into a tree.
//
//   object dmLangDict: TdmLangDict
//     object XlDictionary1: TXlDictionary
//       Enabled = True
//       LangID = 'PL'
//       TranslatedItems.Strings = (
//         'Prop.TButton.Caption'
//         'Prop.TLabel.Caption')
//       OnLoad = XlDictionary1Load
//     end
//   end
//
// An object block names a component and its class, lists its properties and then the objects
// nested in it. Values: texts in single quotes (a doubled quote stands for one), joined with
// character codes written #13 or #$0D without blanks between the parts, and with "+" across
// lines; numbers, decimal or hexadecimal after "$"; identifiers (enumeration values, True/False, handler names, component names,
// "Module.Component"); lists of texts in parentheses; sets in brackets: [akLeft, akTop].
// Keywords ("object", "end") ignore letter case.

#include <string>
#include <string_view>
#include <vector>

// The value of one stored property.
struct TDefValue {
    enum TKind { vkString, vkNumber, vkIdent, vkList, vkSet };
    TKind Kind = vkString;
    // A text, a number as written, or a (dotted) identifier.
    std::string Text;
    // The texts of a list, the element names of a set.
    std::vector<std::string> Items;
};

struct TDefProperty {
    // Property name, or names joined by dots for a property of an object property.
    std::string Path;
    TDefValue Value;
    int Line = 0;
};

// One "object" block.
struct TDefObject {
    std::string Name;
    std::string ClassName;
    int Line = 0;
    std::vector<TDefProperty> Properties;
    std::vector<TDefObject> Objects;
};

// The tree of Text, which holds exactly one object block; EReadError naming the line otherwise.
TDefObject ParseDefinition(std::string_view text);
