/*
 * Holds the usage text of each orbreport command in one constant table, and answers two questions
 * about a command line: which text belongs to a command, and whether its arguments ask for help.
 * The two functions share no state and do not call each other. Neither prints anything; the caller
 * decides where a text goes and which exit code follows.
 */
#include "CommandHelp.h"

#include <string_view>

namespace {

// One row of the help table. Both members refer to string literals and own nothing, so a row can
// be copied freely and what it points to lasts as long as the program runs.
struct TCommandHelp {
    // Compared whole and with case, so "check" matches but "Check" or "che" does not.
    std::string_view Command;
    // A null-terminated text that already ends in a line break; printing it needs no further one.
    const char* Text;
};

// Adjacent literals join into one text per row, so each line needs its own "\n" and a comma
// belongs only between members and rows. The texts repeat facts that live in the commands and
// nothing checks that they agree: for collect, the defaults are those of CollectOptions, the
// domain and flag names are those ParseDomains and ParseFlags accept, and the exit codes are those
// RunCollectCommand returns. A change to an option there needs the same change here. The order of
// the rows has no effect on the lookup, and a new row needs no count or end marker.
const TCommandHelp kCommandHelp[] = {
    {"check",
     "Usage: orbreport check [FILE]\n"
     "       orbreport check --privacy FILE...\n"
     "\n"
     "Load a report document and make sure it is whole; print \"ok: RID <rid>, <n> domain(s)\".\n"
     "FILE is read from standard input when it is absent or \"-\".\n"
     "\n"
     "With --privacy, look in every item of each FILE for what \"Hide personal details\" should\n"
     "have removed: a user's folder in a path (C:\\Users\\NAME\\, /home/NAME/), user@host, an\n"
     "e-mail address, a login or computer name that is no token, and, where ComputerName is a\n"
     "token, a host name that is none; print each with its line, column, domain and item.\n"
     "\n"
     "Exit codes: 0 the document is whole (with --privacy: nothing found); 1 it does not load or\n"
     "is not whole (each fault with its line and column on standard error), or something\n"
     "personal was found; 2 a usage error or an unreadable FILE.\n"},
    {"format",
     "Usage: orbreport format [FILE]\n"
     "\n"
     "Load a report document and write it again, in the system's form, to standard output.\n"
     "FILE is read from standard input when it is absent or \"-\".\n"
     "\n"
     "Exit codes: 0 written; 1 the document does not load; 2 a usage error or an unreadable\n"
     "FILE.\n"},
    {"collect",
     "Usage: orbreport collect [OPTIONS]\n"
     "\n"
     "Build this computer's report and write its document to standard output.\n"
     "\n"
     "Options:\n"
     "  --domains LIST  comma-separated domains: AppVer, DBMS, SysVer, CPU, Internet, Locale;\n"
     "                  \"all\" (the default) or \"none\"\n"
     "  --type NAME     fdtInfo, fdtSmallError (default), fdtMediumError, fdtCriticalError,\n"
     "                  fdtFuncOrder\n"
     "  --flags LIST    comma-separated bfRepeatable (default), bfMultimachine, bfLogIncluded;\n"
     "                  \"none\" for no flag\n"
     "  --subject TEXT  the report title\n"
     "  --body-file FILE|-\n"
     "                  the description, from a file or standard input (UTF-8)\n"
     "  --rid RID       the report identifier (default: a new one)\n"
     "  --output FILE   write the document to FILE, replacing it only once it is complete\n"
     "  --force         replace a read-only FILE too\n"
     "  --hide-personal replace the user and computer names by tokens and the home folder by\n"
     "                  its short form, as the wizard's \"Hide personal details\" does\n"
     "\n"
     "Exit codes: 0 written; 2 a usage error, an unreadable --body-file or an OUTPUT that\n"
     "cannot be written.\n"},
    {"version",
     "Usage: orbreport version FILE...\n"
     "\n"
     "Print the version block of each program file (PE or ELF) as the version reader sees it.\n"
     "\n"
     "Exit codes: 0 every FILE has a valid version block; 1 one has none or an invalid one;\n"
     "2 no FILE given.\n"},
    {"summary",
     "Usage: orbreport summary [--format table|csv|json] [--fold] [--unusual FIELD]\n"
     "                         PATH... | --db FILE\n"
     "\n"
     "Write one row per report file given or found below the folders given (*.xml, in name\n"
     "order): file, RID, type, flags, subject, build and version, operating system, database\n"
     "server, processor, memory, locale and domains, then what stands out in it (marks) and\n"
     "whether its details were hidden and how much the privacy check finds left (privacy). A\n"
     "file that does not load is a row with its error, and the run goes on.\n"
     "\n"
     "Options:\n"
     "  --db FILE       the rows of the index FILE (made by orbreport index), not of files\n"
     "  --format table  aligned columns, long values cut to 32 characters (the default)\n"
     "  --format csv    RFC 4180 fields, CR LF line ends\n"
     "  --format json   an array of objects\n"
     "  --fold          one row for the copies of a report (one machine, the same subject but\n"
     "                  for case, blanks and punctuation), with their number (reports)\n"
     "  --unusual FIELD mark a value of FIELD (a column or Domain.Item) that fewer than 5 % of\n"
     "                  its build's machines share\n"
     "  --              every argument after it is a PATH\n"
     "\n"
     "Exit codes: 0 every file loaded; 1 a file was refused; 2 a usage error.\n"},
    {"groups",
     "Usage: orbreport groups --by FIELD[,FIELD...] [--format table|csv|json]\n"
     "                        PATH... | --db FILE\n"
     "\n"
     "Group the reports given or found below the folders given by the values of FIELDs (the\n"
     "columns of summary, or any item as Domain.Item: AppVer.BuildVer,DBMS.DBMSVersion) and write\n"
     "one row per group, the most reports first: the values, the reports, the entries (copies\n"
     "of one report from one machine folded into one), the distinct machines (ComputerName\n"
     "values; a report naming none is a machine of its own), the reports by type and the first\n"
     "entries' identifiers. A file that does not load is named on standard error.\n"
     "\n"
     "Options:\n"
     "  --by FIELD,...  the fields that make a group (required)\n"
     "  --db FILE       the reports of the index FILE (made by orbreport index), not of files\n"
     "  --format table|csv|json\n"
     "                  as summary writes them (table the default)\n"
     "  --              every argument after it is a PATH\n"
     "\n"
     "Exit codes: 0 every file loaded; 1 a file was refused; 2 a usage error.\n"},
    {"html",
     "Usage: orbreport html FILE [-o OUT]\n"
     "\n"
     "Write one report as a readable, self-contained HTML page, to standard output or to OUT.\n"
     "\n"
     "Options:\n"
     "  -o, --output OUT  write the page to OUT\n"
     "  --force           replace a read-only OUT too\n"
     "\n"
     "Exit codes: 0 written; 1 the report does not load; 2 a usage error, an unreadable FILE or\n"
     "an OUT that cannot be written.\n"},
    {"dashboard",
     "Usage: orbreport dashboard [--unusual FIELD] PATH... | --db FILE -o OUT.html\n"
     "\n"
     "Write a static page over all the report files given or found below the folders given,\n"
     "with bar charts by report type and of the groups by product build, database server,\n"
     "operating system and locale (reports and distinct machines), the refused files and a\n"
     "table of all reports (copies of one report as one row), the values that stand out\n"
     "marked; beside OUT.html one page per report, its values marked alike.\n"
     "\n"
     "Options:\n"
     "  -o, --output OUT.html  the dashboard page (required)\n"
     "  --db FILE              the reports of the index FILE (made by orbreport index)\n"
     "  --unusual FIELD        mark a value of FIELD that fewer than 5 % of its build's\n"
     "                         machines share\n"
     "  --force                replace read-only pages too\n"
     "\n"
     "Exit codes: 0 written; 1 a file was refused; 2 a usage error or a page that cannot be\n"
     "written.\n"},
    {"index",
     "Usage: orbreport index FOLDER... --db FILE\n"
     "\n"
     "Bring the SQLite index FILE (made when missing) up to date with the report files given or\n"
     "found below the folders given, as summary finds them: a new file is added, a changed one\n"
     "replaced, one no longer found dropped, one of the same size and modification time left as\n"
     "it is; a file that does not load is kept with its error. The index then holds the reports\n"
     "of these folders only. summary, groups and dashboard read it with --db FILE.\n"
     "\n"
     "Options:\n"
     "  --db FILE       the index (required)\n"
     "  --              every argument after it is a FOLDER\n"
     "\n"
     "Exit codes: 0 every file loaded; 1 a file was refused; 2 a usage error, or an index that\n"
     "cannot be opened, is none, is locked or cannot be written (it keeps the batches written).\n"},
};

}  // namespace

// Looks a command up by walking the table from the top, which is quick enough for a handful of
// rows; were a name there twice, the first row would win. The pointer returned is to constant text
// that the caller must neither free nor change, and it stays valid after the command string is
// gone.
const char* CommandHelp(const std::string& command) {
    for (const TCommandHelp& entry : kCommandHelp)
        if (entry.Command == command) return entry.Text;
    // No row has this name, as for an empty or misspelt command. The caller has to test for null
    // before printing, because a null char pointer must not be sent to an output stream.
    return nullptr;
}

// Decides from the arguments alone, before they are parsed, so help can be given even when other
// options are wrong or a required one is absent. It does not know which options take a value: in
// "--subject -h" the second argument counts as a request for help. An empty list asks for nothing.
bool AsksForHelp(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        // After "--" the arguments are paths, so a file named "-h" can still be given. The order
        // decides: "a.xml -- -h" stops here and gives false, while "a.xml -h --" has already
        // returned true at the second argument.
        if (arg == "--") return false;
        // The whole argument must match; "--help=x" and "-help" are left for the command's own
        // parsing to accept or refuse.
        if (arg == "--help" || arg == "-h") return true;
    }
    return false;
}
