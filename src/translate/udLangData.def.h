#pragma once
// Stored definition of the data module dmLangData: the setup selector's Polish language table,
// in the language-file line format, as the lines of KvStrHolder1. Texts are code page 1250; the
// Polish letters are written as their character codes.

#include <string_view>

inline constexpr std::string_view kdmLangDataDefinition = R"def(
object dmLangData: TdmLangData
  object KvStrHolder1: TKvStrHolder
    StrData.Strings = (
      ''
      '"Welcome to Kestrava Orbanel","Witamy w programie Kestrava Orbanel"'
      '"Please select install option","Prosz'#234' wybra'#230' opcj'#234' instalacji"'
      '"Install Orbanel Server","Zainstaluj Orbanel Server"'
      '"Install Orbanel Client","Zainstaluj Orbanel Client"'
      '"Browse setup files","Przegl'#185'daj pliki"'
      '"Run","Uruchom"'
      '"Cancel","Anuluj"'
      '"Client","Klient"'
      '"Server","Serwer"')
  end
end
)def";
