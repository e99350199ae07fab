// Loading damaged or hostile documents: every input ends in a load, an ETagError, or the
// conversion error of a numeric reference (wrapped as code 102 inside a property).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StringList.h"
#include "TagPersist.h"

using namespace std::string_literals;

namespace {

// The enumerators stand in the same order as the names in BadKindType; a new one needs its name at
// the same position there.
enum TBadKind : uint8_t { bkInfo, bkError };

// The static is built on the first call and lives to the end of the program, so the reference can
// be kept by the class description.
const TTypeData& BadKindType() {
    static const TTypeData type{"TBadKind", {"bkInfo", "bkError"}};
    return type;
}

// Stands for any element below the root that is not a property of the report. It does not override
// CreateChild, and an unknown element inside it is expected to end in engine code 33.
class TBadDomain : public TTagPersistent {
    ORB_CLASS_INFO();
    using TTagPersistent::TTagPersistent;
    // The domain keeps ownership. The list exists from construction on, so the loader gets a list
    // to fill and never has to set one.
    TStringList* Items() const { return items.get(); }
    std::string DomainName;
    std::unique_ptr<TStringList> items = std::make_unique<TStringList>();
};
ORB_DEFINE_CLASS(TBadDomain, &TTagPersistent::StaticClassInfo()) {
    c.String("Name", &TBadDomain::Name).NotStored();
    c.String("DomainName", &TBadDomain::DomainName);
    c.Object("Items", &TBadDomain::Items, TStringListClassInfo());
}

// A report-like root: simple properties, a string list, and a domain for every other element.
class TBadReport : public TTagPersistent {
    ORB_CLASS_INFO();
    using TTagPersistent::TTagPersistent;
    TStringList* Flags() const { return flags.get(); }
    // Ignores the parent and the element name: <Bogus>, <D> and <BadDomain> directly below the
    // root all become a TBadDomain. That is why an unknown element loads there but fails one level
    // deeper.
    std::unique_ptr<TObject> CreateChild(TObject&, const std::string&) override {
        return std::make_unique<TBadDomain>(this);
    }
    std::string RID;
    TBadKind Kind = bkInfo;
    int32_t Count = 0;
    std::unique_ptr<TStringList> flags = std::make_unique<TStringList>();
};
// The quoted names are the element names the inputs below use, so renaming one here turns its
// element into a domain through CreateChild.
ORB_DEFINE_CLASS(TBadReport, &TTagPersistent::StaticClassInfo()) {
    c.String("Name", &TBadReport::Name).NotStored();
    c.String("RID", &TBadReport::RID);
    c.Enum("Kind", &TBadReport::Kind, BadKindType());
    c.Integer("Count", &TBadReport::Count);
    c.Object("Flags", &TBadReport::Flags, TStringListClassInfo());
}

enum class Outcome {
    Loaded,
    EngineError,     // ETagError code 1: the engine's code, message and position
    PropertyError,   // ETagError 100..104 raised by the persistence layer
    ConvertError,    // EConvertError of a numeric reference outside any property
    // Any other exception, an ETagError with another code, or an engine error whose message lacks
    // the position.
    Unexpected,
};

// Gives words instead of numbers, so that a failed comparison in a test can be read directly.
const char* OutcomeName(Outcome o) {
    switch (o) {
        case Outcome::Loaded: return "loaded";
        case Outcome::EngineError: return "engine error";
        case Outcome::PropertyError: return "property error";
        case Outcome::ConvertError: return "conversion error";
        default: return "unexpected";
    }
}

// Starts as Unexpected, so a path through Load that sets no outcome counts as a failure.
struct Result {
    Outcome outcome = Outcome::Unexpected;
    int code = 0;        // ETagError code
    int engineCode = 0;  // code inside an engine error's message
    std::string message;
};

// Loads the input and turns whatever happens into a Result. The caller owns the report and can
// look at what was read before the input ended or failed. The handler for std::exception has to
// stay last, or it could take the errors that the two handlers above it tell apart.
Result Load(TTagPersistContext& context, const std::string& input, TBadReport& report) {
    Result r;
    try {
        context.LoadFromString(input, &report);
        r.outcome = Outcome::Loaded;
    } catch (const ETagError& e) {
        r.code = e.Code();
        r.message = e.Message();
        // Code 1 is an engine error and 100 to 104 are property errors; a code such as 99 or 105
        // stays Unexpected.
        r.outcome = e.Code() == 1 ? Outcome::EngineError
                    : e.Code() >= 100 && e.Code() <= 104 ? Outcome::PropertyError
                                                          : Outcome::Unexpected;
        const std::string prefix = "TagLib error, code = ";
        // The engine's own number exists only in the message text. From "TagLib error, code = 33,
        // context = / Line: ..." atoi reads 33 and stops at the comma. Without the prefix
        // engineCode stays 0, which no engine error in the table expects.
        if (r.outcome == Outcome::EngineError) {
            if (r.message.compare(0, prefix.size(), prefix) == 0)
                r.engineCode = std::atoi(r.message.c_str() + prefix.size());
            // An engine error must also say where it happened; one without a line position is
            // turned into Unexpected, whatever its code.
            if (r.message.find(", context = / Line: ") == std::string::npos)
                r.outcome = Outcome::Unexpected;
        }
    } catch (const EConvertError& e) {
        r.outcome = Outcome::ConvertError;
        r.message = e.Message();
    } catch (const std::exception& e) {
        // The outcome stays Unexpected; the text is kept for the test's failure message.
        r.message = e.what();
    }
    return r;
}

// For tests that need only the outcome: the report, with anything partly loaded into it, is gone
// on return.
Result Load(TTagPersistContext& context, const std::string& input) {
    TBadReport report;
    return Load(context, input, report);
}

struct Context {
    // The member is declared below but is already constructed when this body runs. Each test keeps
    // one Context for all its loads, so anything a failed load leaves behind would show in the
    // next one.
    Context() { RegisterStandardWrappers(context); }
    TTagPersistContext context;
};

std::string Repeat(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

// A complete document with escapes, a list and two domains.
std::string GoodDocument(TTagPersistContext& context) {
    TBadReport report;
    report.RID = "3FA9C";
    report.Kind = bkError;
    // Differs from the 0 a fresh report starts with, so a check after loading can tell a value
    // that was read from one left untouched.
    report.Count = -12;
    report.flags->Add("bfRepeatable");
    // Holds "<" and "&", which cannot stand as they are in element text and make the saved
    // document contain escapes.
    report.flags->Add("a<b & c");
    auto cpu = std::make_unique<TBadDomain>(&report);
    cpu->DomainName = "CPU";
    cpu->items->Add("CPUName=X & Y");
    // Has to stay the second item of the first domain: the truncation test reads it back as
    // Strings(1).
    cpu->items->Add("Speed=\xE9");
    // Moves the domain into the report, after which cpu is null; fill it before this line.
    report.AddChild(std::move(cpu));
    // This domain has to come last, because the truncation test cuts the document just before its
    // name.
    auto inet = std::make_unique<TBadDomain>(&report);
    inet->DomainName = "Internet";
    report.AddChild(std::move(inet));
    std::string text;
    context.SaveToString(&report, true, text);
    return text;
}

// The code is compared only for engine and property errors; inputs that load or end in a
// conversion error carry 0.
struct Case {
    const char* what;
    std::string input;
    Outcome outcome;
    int code;  // engine code for engine errors, ETagError code for property errors
};

// Runs a table of damaged inputs through one context and compares the kind of outcome, then the
// code where there is one.
TEST(TagBadInput, EachInputEndsInALoadOrAReportedError) {
    const std::string head = "<BadReport>";
    // Inputs with a NUL byte need the s suffix on their literal: without it the string would end
    // at the NUL, and "<RID>a\0b..." would become just another truncated value. A \x escape takes
    // in every hexadecimal digit that follows, so "\xE9ort" works only because "o" is not one.
    const Case cases[] = {
        // truncated documents
        {"cut in the root's start tag", "<BadRep", Outcome::EngineError, 15},
        {"cut in a value", head + "<RID>3F", Outcome::Loaded, 0},
        {"cut in an end tag", head + "<RID>3FA9C</RI", Outcome::EngineError, 14},
        {"cut in a reference", head + "<RID>a&am", Outcome::Loaded, 0},
        {"cut in a list item", head + "<Flags><SLI>a", Outcome::Loaded, 0},
        {"cut in a domain", head + "<RID>x</RID>\r\n<BadDomain><DomainName>CPU", Outcome::Loaded, 0},
        {"cut after the root's start tag", head, Outcome::Loaded, 0},
        {"cut in the declaration", "<?xml version", Outcome::EngineError, 11},
        {"cut in a system tag", "<!DOCTYPE", Outcome::EngineError, 13},
        {"\"<\" at the end", head + "<RID>x</RID><", Outcome::EngineError, 1},
        {"unterminated comment", head + "<!-- note", Outcome::EngineError, 12},
        {"two dashes in a comment", "<!-- a -- b -->", Outcome::EngineError, 12},
        {"character data section", head + "<![CDATA[x]]>", Outcome::EngineError, 1},
        // unknown elements and wrong names
        {"unknown element at the root becomes a domain", head + "<Bogus>1</Bogus></BadReport>",
         Outcome::Loaded, 0},
        {"unknown element in a domain", head + "<D><Bogus>1</Bogus></D></BadReport>",
         Outcome::EngineError, 33},
        {"other root", "<Other></Other>", Outcome::EngineError, 32},
        {"list item of another name", head + "<Flags><Item>1</Item></Flags>", Outcome::EngineError,
         32},
        {"empty property element", head + "<RID/>", Outcome::EngineError, 33},
        {"empty root element", "<BadReport/>", Outcome::EngineError, 32},
        // wrong end tags
        {"end tag of another property", head + "<RID>x</Kind></BadReport>", Outcome::EngineError,
         34},
        {"end tag of another root", head + "</Other>", Outcome::EngineError, 34},
        {"end tag only", "</BadReport>", Outcome::Loaded, 0},
        // entities
        {"unknown entity", head + "<RID>&foo;</RID></BadReport>", Outcome::EngineError, 35},
        {"upper-case entity name", head + "<RID>&AMP;</RID></BadReport>", Outcome::EngineError, 35},
        {"hexadecimal reference without digits", head + "<RID>&#xZZ;</RID></BadReport>",
         Outcome::PropertyError, 102},
        {"decimal reference out of range", head + "<RID>&#99999999999;</RID></BadReport>",
         Outcome::PropertyError, 102},
        {"bad reference in a list item", head + "<Flags><SLI>&#;</SLI></Flags></BadReport>",
         Outcome::PropertyError, 102},
        {"bad reference in a domain", head + "<D><DomainName>&#1x;</DomainName></D></BadReport>",
         Outcome::PropertyError, 102},
        {"bad reference in the root's text", head + "&#xZZ;</BadReport>", Outcome::ConvertError, 0},
        {"reference without semicolon", head + "<RID>&#xE9</RID></BadReport>", Outcome::Loaded, 0},
        // values that do not convert
        {"unknown enumeration value", head + "<Kind>bkNone</Kind></BadReport>",
         Outcome::PropertyError, 102},
        {"not an integer", head + "<Count>12x</Count></BadReport>", Outcome::PropertyError, 102},
        {"empty integer", head + "<Count></Count></BadReport>", Outcome::PropertyError, 102},
        // bytes outside printable ASCII
        {"bytes above 126 in a value", head + "<RID>\xE9\xFF\x80</RID></BadReport>",
         Outcome::Loaded, 0},
        {"byte above 126 in a tag name", "<BadRep\xE9ort></BadRep\xE9ort>", Outcome::EngineError,
         32},
        {"byte above 126 after \"<\"", head + "<\xE9>", Outcome::EngineError, 1},
        {"control characters in a value", head + "<RID>\x01\x1B\x7F</RID></BadReport>",
         Outcome::Loaded, 0},
        // NUL bytes
        {"NUL inside a value", head + "<RID>a\0b</RID></BadReport>"s, Outcome::Loaded, 0},
        {"NUL first", "\0<BadReport><RID>x</RID></BadReport>"s, Outcome::Loaded, 0},
        {"NUL after \"<\"", head + "<\0RID>"s, Outcome::EngineError, 1},
        {"NUL ending a tag name", head + "<RID\0>x</RID></BadReport>"s, Outcome::Loaded, 0},
        {"NUL inside a tag", head + "<RID a\0>x</RID>"s, Outcome::EngineError, 15},
        // nothing to load
        {"empty input", "", Outcome::Loaded, 0},
        {"only a declaration", "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>\r\n", Outcome::Loaded,
         0},
        {"only blanks", " \t\r\n ", Outcome::Loaded, 0},
        {"only text", "hello", Outcome::Loaded, 0},
        // deeply nested garbage
        {"nested start tags", head + Repeat("<a>", 20000), Outcome::EngineError, 33},
        {"nested start tags in a value", head + "<RID>" + Repeat("<a>", 20000),
         Outcome::EngineError, 33},
        {"stray end tags", head + Repeat("</a>", 20000), Outcome::EngineError, 34},
        {"many \"<\"", Repeat("<", 20000), Outcome::EngineError, 1},
        {"many unfinished tags", Repeat("<a", 20000), Outcome::EngineError, 15},
        {"many dashes", "<!--" + Repeat("-", 5000), Outcome::EngineError, 12},
    };
    Context c;
    for (const auto& tc : cases) {
        const Result r = Load(c.context, tc.input);
        // One side is a std::string, so the texts are compared and not the two pointers.
        EXPECT_EQ(OutcomeName(r.outcome), std::string(OutcomeName(tc.outcome)))
            << tc.what << ": " << r.message;
        // With the wrong outcome the codes mean nothing; skipping them leaves one failure per
        // input, and the loop goes on to the next.
        if (r.outcome != tc.outcome) continue;
        if (tc.outcome == Outcome::EngineError) {
            // The ETagError code is 1 for every engine error, so the number taken from the message
            // is what tells them apart.
            EXPECT_EQ(r.engineCode, tc.code) << tc.what << ": " << r.message;
        }
        if (tc.outcome == Outcome::PropertyError) {
            EXPECT_EQ(r.code, tc.code) << tc.what << ": " << r.message;
            // The message must also name the place where a property was being read, not just carry
            // the code.
            EXPECT_NE(r.message.find("/ error on read property \""), std::string::npos) << tc.what;
        }
    }
}

TEST(TagBadInput, WhatATruncatedDocumentLoads) {
    Context c;
    TBadReport report;
    ASSERT_EQ(Load(c.context, "<BadReport><RID>a&am", report).outcome, Outcome::Loaded);
    // An unfinished reference at the end of the input is kept as plain text, neither decoded nor
    // dropped.
    EXPECT_EQ(report.RID, "a&am");

    TBadReport partial;
    const std::string doc = GoodDocument(c.context);
    // The part before the cut holds the second domain's start tag but nothing of its name.
    const std::size_t cut = doc.find("<DomainName>Internet");
    // Without this check a missing text would go unnoticed: substr(0, npos) gives the whole
    // document, and the checks below would pass with nothing cut off.
    ASSERT_NE(cut, std::string::npos);
    ASSERT_EQ(Load(c.context, doc.substr(0, cut), partial).outcome, Outcome::Loaded);
    EXPECT_EQ(partial.RID, "3FA9C");
    EXPECT_EQ(partial.Count, -12);
    // The second domain counts although the input ends inside it.
    ASSERT_EQ(partial.ChildCount(), 2);
    // The cast holds because CreateChild makes nothing but TBadDomain. The item also shows that
    // the byte 0xE9 survives saving and loading.
    EXPECT_EQ(static_cast<TBadDomain&>(*partial.Child(0)).items->Strings(1), "Speed=\xE9");
}

// A cut inside a number or an enumeration name leaves a value that does not convert.
TEST(TagBadInput, EveryPrefixOfADocumentLoadsOrFailsWithAPositionOrAProperty) {
    Context c;
    const std::string doc = GoodDocument(c.context);
    TBadReport full;
    // The whole document has to load first; otherwise failures of its prefixes would say nothing
    // about the cuts.
    ASSERT_EQ(Load(c.context, doc, full).outcome, Outcome::Loaded);
    ASSERT_EQ(full.ChildCount(), 2);
    // Runs from the empty input (n = 0) to the complete document (n = doc.size()), both included.
    for (std::size_t n = 0; n <= doc.size(); ++n) {
        const Result r = Load(c.context, doc.substr(0, n));
        // Of the property errors only 102 is accepted, as when the input stops after
        // "<Kind>bkErr". A conversion error outside a property fails this test.
        const bool property = r.outcome == Outcome::PropertyError && r.code == 102;
        EXPECT_TRUE(r.outcome == Outcome::Loaded || r.outcome == Outcome::EngineError || property)
            << n << " " << OutcomeName(r.outcome) << ": " << r.message;
    }
}

// Overwrites one byte at a time, at each position with each of eleven characters that matter to
// the markup or lie outside plain text. The length never changes, and where the byte already has
// that value the document is simply the good one.
TEST(TagBadInput, EverySingleByteDamageEndsInAnExpectedWay) {
    Context c;
    const std::string doc = GoodDocument(c.context);
    for (char replacement : {'<', '>', '&', '/', ';', '#', '!', '-', '\0', '\xFF', ' '}) {
        for (std::size_t i = 0; i < doc.size(); ++i) {
            std::string damaged = doc;
            damaged[i] = replacement;
            const Result r = Load(c.context, damaged);
            // Wider than the prefix test: a conversion error passes too, since a changed byte can
            // put a bad reference into text outside any property. The replacement is printed as a
            // number because NUL and 0xFF do not show as characters.
            EXPECT_NE(r.outcome, Outcome::Unexpected)
                << "byte " << i << " -> " << int(replacement) << ": " << r.message;
        }
    }
}

TEST(TagBadInput, ContextStaysUsableAfterEveryFailure) {
    Context c;
    const std::string doc = GoodDocument(c.context);
    // The inputs fail at different points: in an entity, after a second "<", inside a start tag,
    // at a wrong end tag and while converting a value.
    for (const std::string& bad : {"<BadReport><RID>&foo;"s, "<BadReport><<"s, "<BadRep"s,
                                  "<BadReport><RID>x</Kind>"s, "<BadReport><Count>1x</Count>"s}) {
        EXPECT_NE(Load(c.context, bad).outcome, Outcome::Loaded) << bad;
        TBadReport report;
        // Uses the context that has just failed, with a fresh report, so the values checked below
        // can come only from this load.
        ASSERT_EQ(Load(c.context, doc, report).outcome, Outcome::Loaded) << bad;
        EXPECT_EQ(report.RID, "3FA9C");
        EXPECT_EQ(report.ChildCount(), 2);
    }
}

}  // namespace
