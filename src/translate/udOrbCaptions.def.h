/*
 * Supplies the text from which TdmOrbCaptions is built, pairing the English texts of a bug report
 * wizard with Polish ones. An entry is one stored line with two fields, the English text first and
 * its translation second. Two layers of quoting lie over the texts: the definition's own string
 * syntax with apostrophes and character codes, and inside it the double quotes around the fields.
 * An edit has to respect both. The object name KvStrHolder1 has to match the field that the
 * module's constructor registers.
 */
#pragma once
// Stored definition of the data module dmOrbCaptions: the wizard's Polish language table, in
// the language-file line format, as the lines of KvStrHolder1. Texts are code page 1250; the
// Polish letters are written as their character codes.

#include <string_view>

// In the definition syntax a doubled apostrophe is one apostrophe and #n is the character with
// code n: 'Wy'#156'lij' is Wyślij, 156 being the s with an acute accent in code page 1250. Within
// a field a doubled double quote is one, so ""Send"" reads "Send". The literal is raw, so \n\r
// stays four characters here and C++ makes no line break of it. The prefixes memIntro# and
// memFinalNotes# stand in the English field only, while %AppShortName% and %BugsAddress% stand in
// both. An & as in &Zapisz marks the access key of a Polish caption.
inline constexpr std::string_view kdmOrbCaptionsDefinition = R"def(
object dmOrbCaptions: TdmOrbCaptions
  object KvStrHolder1: TKvStrHolder
    StrData.Strings = (
      ''
      '"Orbanel - send bug report / suggestion","Orbanel - wy'#156'lij raport o b'#179#234'dzie / sugesti'#234'"'
      '"Save","&Zapisz"'
      '"Help","Pomoc"'
      '"Prior","&Wstecz"'
      '"Next","&Nast'#234'pny"'
      '"Cancel","&Anuluj"'
      '"Send","&Wy'#156'lij"'
      '"Close","Za&mknij"'
      '"More information on producer''s home page:","Wi'#234'cej informacji na stronie domowej producenta:"'
      '"/support","/pomoc"'
      '"Copyright (c) Orbanel Software. All rights reserved.","Copyright (c) Orbanel Software. Wszelkie prawa zastrze'#191'one."'
      '"memIntro#This wizard will help you to send information about bug or suggestion.","Ten kreator pomo'#191'e Ci wys'#179'a'#230' informacj'#234' o b'#179#234'dzie lub sugesti'#234'."'
      '"memIntro#The report will be generated in the form of e-mail message which can be sent to the producer of %AppShortName%.","Raport zostanie przygotowany w postaci wiadomo'#156'ci e-mail, kt'#243'r'#185' mo'#191'na wys'#179'a'#230' do producenta programu %AppShortName%."'
      '"memIntro#Each report contains:","Ka'#191'dy raport zawiera:"'
      '"memIntro#-  Unique report ID - generated basing on computer''s name and current time (but there is no way to read the computer name from this ID).","-  Unikalny identyfikator raportu - tworzony na podstawie nazwy komputera i bie'#191#185'cego czasu (nie da si'#234' jednak odczyta'#230' z niego nazwy komputera)."'
      '"memIntro#   This parameter is used in case when you would like to know the status of bug fix for your report.","   Identyfikator przyda si'#234', gdy zechcesz pozna'#230' stan poprawki b'#179#234'du zg'#179'oszonego w Twoim raporcie."'
      '"memIntro#-  Optional environment description - user decides, what kind of information he/she want to be reported. This information can be helpful for us in the process of error cause detection.","-  Opcjonalny opis '#156'rodowiska - u'#191'ytkownik decyduje, jakie informacje zostan'#185' przekazane. Informacje te mog'#185' nam pom'#243'c w ustaleniu przyczyny b'#179#234'du."'
      '"memIntro#-  Report title","-  Tytu'#179' raportu"'
      '"memIntro#-  Report body","-  Tre'#156#230' raportu"'
      '"memIntro#Report can be a bug report or another type of feedback information.","Raport mo'#191'e by'#230' zg'#179'oszeniem b'#179#234'du lub inn'#185' informacj'#185' zwrotn'#185'."'
      '"memIntro#In particular, it can be an order for implementation of new functions.","W szczeg'#243'lno'#156'ci mo'#191'e to by'#230' zam'#243'wienie na nowe funkcje."'
      '"memIntro#Important note: reports prepared in the non-standard format can be automatically rejected by our report verification system.","Wa'#191'na uwaga: raporty przygotowane w niestandardowym formacie mog'#185' zosta'#230' automatycznie odrzucone przez nasz system weryfikacji raport'#243'w."'
      '"memIntro#Before sending the report please verify that it is not detected yet by any other person.","Przed wys'#179'aniem raportu sprawd'#159', czy b'#179#185'd nie zosta'#179' ju'#191' zg'#179'oszony przez inn'#185' osob'#234'."'
      '"If you want to send a bug report the description of your environment can be helpful.\n\rPlease decide, which parts of your environment should be reported.\n\r","Je'#156'li chcesz wys'#179'a'#230' raport o b'#179#234'dzie, opis Twojego '#156'rodowiska mo'#191'e okaza'#230' si'#234' pomocny.\n\rZdecyduj, kt'#243're cz'#234#156'ci '#156'rodowiska maj'#185' zosta'#230' zg'#179'oszone.\n\r"'
      '"Environment domains which will be reported","Obszary '#156'rodowiska, kt'#243're zostan'#185' zg'#179'oszone"'
      '"Environment domains, which should be reported \n\r( more included details means more chances for successful bug fix )","Obszary '#156'rodowiska, kt'#243're nale'#191'y zg'#179'osi'#230' \n\r( im wi'#234'cej szczeg'#243#179#243'w, tym wi'#234'ksza szansa na poprawienie b'#179#234'du )"'
      '"Orbanel version and configuration","Wersja i konfiguracja programu Orbanel"'
      '"Database version","Wersja bazy danych"'
      '"System version and configuration","Wersja i konfiguracja systemu"'
      '"Processor and amount of memory","Procesor i ilo'#156#230' pami'#234'ci"'
      '"Internet connection type","Rodzaj po'#179#185'czenia z Internetem"'
      '"Locale and keyboard settings","Ustawienia regionalne i klawiatura"'
      '"Hide personal details","Ukryj dane osobowe"'
      '"Your user name, computer name and home folder are replaced in the report by tokens that do not reveal them","Nazwa u'#191'ytkownika, nazwa komputera i folder domowy zostan'#185' w raporcie zast'#185'pione znacznikami, kt'#243're ich nie ujawniaj'#185'"'
      '"Report identifier","Identyfikator raportu"'
      '"Report title","Tytu'#179' raportu"'
      '"Report type","Rodzaj raportu"'
      '"Description","Opis"'
      '"Information","Informacja"'
      '"Small error - workaround found","Drobny b'#179#185'd - znaleziono obej'#156'cie"'
      '"Medium error - makes work difficult","'#140'redni b'#179#185'd - utrudnia prac'#234'"'
      '"Critical error - makes work impossible","B'#179#185'd krytyczny - uniemo'#191'liwia prac'#234'"'
      '"Order for functionality","Zam'#243'wienie na funkcjonalno'#156#230
      '"Error is repeatable","B'#179#185'd jest powtarzalny"'
      '"Select this option if the error is repeatable","Wybierz t'#234' opcj'#234', je'#156'li b'#179#185'd jest powtarzalny"'
      '"Error occurs on several computers","B'#179#185'd wyst'#234'puje na kilku komputerach"'
      '"Select this option if the error can\n\rbe repeated on several computers","Wybierz t'#234' opcj'#234', je'#156'li b'#179#185'd mo'#191'na \n\rpowt'#243'rzy'#230' na kilku r'#243#191'nych maszynach"'
      '"Yes, I''ve included part of\n\rapplication''s log","Tak, do'#179#185'czy'#179'em fragment\n\rdziennika aplikacji"'
      '"If the error is included inside the file log of any of applications,\n\rplease include it in the report - it could help us detect the error more efficiently.","Je'#156'li b'#179#185'd zosta'#179' zapisany w dzienniku kt'#243'rejkolwiek z aplikacji,\n\rdo'#179#185'cz ten fragment do raportu - pomo'#191'e nam to szybciej wykry'#230' b'#179#185'd."'
      '"Report","Raport"'
      '"Use MAPI","U'#191'yj MAPI"'
      '"Save report","Zapisz raport"'
      '"XML files (*.xml)|*.xml|All files (*.*)|*.*","Pliki XML (*.xml)|*.xml|Wszystkie pliki (*.*)|*.*"'
      '"memFinalNotes#The report below should be sent by e-mail.","Poni'#191'szy raport nale'#191'y wys'#179'a'#230' poczt'#185' elektroniczn'#185'."'
      '"memFinalNotes#If you press ""Send"" the default e-mail program will be executed","Po naci'#156'ni'#234'ciu klawisza ""Wy'#156'lij"" otworzy si'#234' domy'#156'ly program pocztowy"'
      '"memFinalNotes#After this operation please go to the message body and execute ""Paste"" / Ctrl+V.","Nast'#234'pnie przejd'#159' do tre'#156'ci wiadomo'#156'ci i wybierz ""Wklej"" / Ctrl+V."'
      '"memFinalNotes#If the e-mail client program execution will fail you can open it manually - the report is now in the system''s clippboard.","Je'#156'li nie uda si'#234' uruchomi'#230' programu pocztowego, mo'#191'esz otworzy'#230' go samodzielnie - raport znajduje si'#234' teraz w schowku systemowym."'
      '"memFinalNotes#In that case, all you have to do is to create a new message, set receiver''s address to: ""%BugsAddress%"",","W takim przypadku wystarczy utworzy'#230' now'#185' wiadomo'#156#230', wpisa'#230' adres odbiorcy: ""%BugsAddress%"","'
      '"memFinalNotes#in the subject put ""%AppShortName%"", and in the body of the message execute ""Paste"" or Ctrl+V.","w temacie wpisa'#230' ""%AppShortName%"", a w tre'#156'ci wiadomo'#156'ci wybra'#230' ""Wklej"" lub Ctrl+V."'
      '"memFinalNotes#If you want to preview the contents of report, press ""Save"".","Je'#156'li chcesz obejrze'#230' zawarto'#156#230' raportu, naci'#156'nij ""Zapisz""."')
  end
end
)def";
