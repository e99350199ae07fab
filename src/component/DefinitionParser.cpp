/*
 * Turns definition text into a tree of objects, properties and values in one forward pass.
 * TDefLexer cuts the text into tokens and counts lines; TDefParser holds one token of lookahead
 * and descends recursively, each construct starting on its first token and leaving the token after
 * it current. Values stay as text with a kind attached, so unknown classes and properties are not
 * noticed here. The first error ends the parse with an EReadError.
 */
#include "DefinitionParser.h"

#include "ComponentErrors.h"
#include "ComponentNames.h"
#include "TextScan.h"

namespace {

enum class TTokenKind { End, Ident, String, Number, Symbol };

struct TToken {
    TTokenKind Kind = TTokenKind::End;
    std::string Text;
    int Line = 1;
};

bool IsLetter(char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '_';
}
bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

std::string Describe(const TToken& token) {
    switch (token.Kind) {
        case TTokenKind::End:
            return "end of text";
        case TTokenKind::String:
            return "a text";
        default:
            return "\"" + token.Text + "\"";
    }
}

class TDefLexer {
public:
    explicit TDefLexer(std::string_view text) : text_(text) {}

    // Moves past one token and returns it. At the end of the text each further call returns End
    // again, so a caller cannot run past it.
    TToken Next() {
        SkipBlanks();
        TToken token;
        token.Line = line_;
        if (pos_ >= text_.size()) return token;
        char ch = text_[pos_];
        if (IsLetter(ch)) {
            token.Kind = TTokenKind::Ident;
            std::size_t start = pos_;
            while (pos_ < text_.size() && (IsLetter(text_[pos_]) || IsDigit(text_[pos_]))) ++pos_;
            token.Text = std::string(text_.substr(start, pos_ - start));
        } else if (ch == '\'' || ch == '#') {
            token.Kind = TTokenKind::String;
            token.Text = ReadString();
        } else if (IsDigit(ch) || ((ch == '-' || ch == '+') && IsDigit(Peek(1))) ||
                   (ch == '$' && IsHexDigit(Peek(1)))) {
            // A sign or "$" starts a number only with a digit right after it; a lone "+" falls
            // through to the symbols and joins texts, while a lone "-" is refused.
            token.Kind = TTokenKind::Number;
            token.Text = ReadNumber();
        } else if (std::string_view("=:()[],+.").find(ch) != std::string_view::npos) {
            token.Kind = TTokenKind::Symbol;
            token.Text.assign(1, ch);
            ++pos_;
        } else {
            throw EReadError(line_, "Unexpected character '" + std::string(1, ch) + "'");
        }
        return token;
    }

private:
    // Past the end this gives a zero character, which is neither a digit nor a quote, so scanning
    // loops built on it stop there.
    char Peek(std::size_t ahead) const {
        return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
    }

    void SkipBlanks() {
        while (pos_ < text_.size()) {
            char ch = text_[pos_];
            if (ch == '\n') {
                ++line_;
            } else if (ch == '\r') {
                // A carriage return counts as a line end by itself; a line feed right after it is
                // skipped here, so the pair adds one line, not two.
                ++line_;
                if (Peek(1) == '\n') ++pos_;
            } else if (ch != ' ' && ch != '\t') {
                return;
            }
            ++pos_;
        }
    }

    // Quoted parts and character codes written together make one text.
    std::string ReadString() {
        // For example, 'it''s'#13'ok' gives it's, a carriage return and ok. A blank between the
        // parts ends the token, and the next part becomes a separate text.
        std::string result;
        while (pos_ < text_.size() && (text_[pos_] == '\'' || text_[pos_] == '#')) {
            if (text_[pos_] == '#') {
                ++pos_;
                result += ReadCharCode();
                continue;
            }
            ++pos_;
            for (;;) {
                // A text cannot span lines, so a forgotten closing quote is reported on its own
                // line, and line_ needs no update here.
                if (pos_ >= text_.size() || text_[pos_] == '\r' || text_[pos_] == '\n')
                    throw EReadError(line_, "Unterminated text");
                char ch = text_[pos_++];
                if (ch != '\'') {
                    result += ch;
                } else if (Peek(0) == '\'') {
                    result += '\'';
                    ++pos_;
                } else {
                    break;
                }
            }
        }
        return result;
    }

    char ReadCharCode() {
        bool hex = Peek(0) == '$';
        if (hex) ++pos_;
        std::size_t start = pos_;
        unsigned value = 0;
        while (pos_ < text_.size() && (hex ? IsHexDigit(text_[pos_]) : IsDigit(text_[pos_]))) {
            const auto digit = static_cast<unsigned>(HexDigitValue(text_[pos_++]));
            value = value * (hex ? 16 : 10) + digit;
            // Stopping at the first value over 255 keeps a long run of digits from overflowing:
            // #300 goes 3, 30, 300 and is refused below.
            if (value > 255) break;
        }
        if (pos_ == start || value > 255) throw EReadError(line_, "Invalid character code");
        return static_cast<char>(value);
    }

    // Next calls this once it has seen a digit, possibly behind a sign or "$". The number is kept
    // as written, including the "$".
    std::string ReadNumber() {
        std::size_t start = pos_;
        if (text_[pos_] == '$') {
            ++pos_;
            while (IsHexDigit(Peek(0))) ++pos_;
            return std::string(text_.substr(start, pos_ - start));
        }
        if (text_[pos_] == '-' || text_[pos_] == '+') ++pos_;
        while (IsDigit(Peek(0))) ++pos_;
        // The point belongs to the number only before a digit; "1." leaves it as a symbol.
        if (Peek(0) == '.' && IsDigit(Peek(1))) {
            ++pos_;
            while (IsDigit(Peek(0))) ++pos_;
        }
        if ((Peek(0) == 'e' || Peek(0) == 'E') &&
            (IsDigit(Peek(1)) || ((Peek(1) == '-' || Peek(1) == '+') && IsDigit(Peek(2))))) {
            // Skips the "e" and the sign or first digit that the condition checked: for 1e-5 the
            // loop then takes the 5, for 2e10 the 0.
            pos_ += 2;
            while (IsDigit(Peek(0))) ++pos_;
        }
        return std::string(text_.substr(start, pos_ - start));
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

class TDefParser {
public:
    // Loads the first token, which ParseRoot expects to be current.
    explicit TDefParser(std::string_view text) : lexer_(text) { Advance(); }

    TDefObject ParseRoot() {
        TDefObject root = ParseObject();
        // Without this check a second object block would be ignored silently.
        if (token_.Kind != TTokenKind::End)
            throw EReadError(token_.Line, "Text after the end of the definition");
        return root;
    }

private:
    void Advance() { token_ = lexer_.Next(); }

    bool IsKeyword(const char* word) const {
        return token_.Kind == TTokenKind::Ident && SameName(token_.Text, word);
    }
    bool IsSymbol(char symbol) const {
        return token_.Kind == TTokenKind::Symbol && token_.Text[0] == symbol;
    }

    [[noreturn]] void Expected(const std::string& what) const {
        throw EReadError(token_.Line, "Expected " + what + " but found " + Describe(token_));
    }

    std::string ExpectIdent(const char* what) {
        if (token_.Kind != TTokenKind::Ident) Expected(what);
        // Copied before Advance overwrites token_.
        std::string text = token_.Text;
        Advance();
        return text;
    }

    void ExpectSymbol(char symbol) {
        if (!IsSymbol(symbol)) Expected(std::string("\"") + symbol + "\"");
        Advance();
    }

    TDefObject ParseObject() {
        if (!IsKeyword("object")) Expected("\"object\"");
        TDefObject object;
        object.Line = token_.Line;
        Advance();
        object.Name = ExpectIdent("a component name");
        ExpectSymbol(':');
        object.ClassName = ExpectIdent("a class name");
        // Keywords arrive as identifiers, so "end" and "object" must be tested before the property
        // branch.
        while (!IsKeyword("end")) {
            if (token_.Kind == TTokenKind::End)
                throw EReadError(token_.Line, "\"end\" of object " + object.Name + " missing");
            if (IsKeyword("object")) {
                object.Objects.push_back(ParseObject());
            } else if (token_.Kind == TTokenKind::Ident) {
                // The tree keeps properties and nested objects in separate lists, so their
                // relative order would be lost; properties must therefore come first.
                if (!object.Objects.empty())
                    throw EReadError(token_.Line, "Property " + token_.Text +
                                                      " after the objects of " + object.Name);
                object.Properties.push_back(ParseProperty());
            } else {
                Expected("a property, \"object\" or \"end\"");
            }
        }
        Advance();
        return object;
    }

    TDefProperty ParseProperty() {
        TDefProperty property;
        property.Line = token_.Line;
        property.Path = ParseDottedIdent("a property name");
        ExpectSymbol('=');
        property.Value = ParseValue();
        return property;
    }

    std::string ParseDottedIdent(const char* what) {
        std::string path = ExpectIdent(what);
        while (IsSymbol('.')) {
            Advance();
            path += "." + ExpectIdent(what);
        }
        return path;
    }

    // Expects a text as the current token and joins those linked by "+": 'ab' + 'cd' gives abcd.
    std::string ParseStringExpr() {
        std::string text = token_.Text;
        Advance();
        while (IsSymbol('+')) {
            Advance();
            if (token_.Kind != TTokenKind::String) Expected("a text after \"+\"");
            text += token_.Text;
            Advance();
        }
        return text;
    }

    TDefValue ParseValue() {
        TDefValue value;
        switch (token_.Kind) {
            case TTokenKind::String:
                value.Text = ParseStringExpr();
                return value;
            case TTokenKind::Number:
                value.Kind = TDefValue::vkNumber;
                value.Text = token_.Text;
                Advance();
                return value;
            case TTokenKind::Ident:
                // Without this, a property with nothing after "=" would take the block's "end" as
                // its value.
                if (IsKeyword("end") || IsKeyword("object")) Expected("a value");
                value.Kind = TDefValue::vkIdent;
                value.Text = ParseDottedIdent("an identifier");
                return value;
            default:
                break;
        }
        if (IsSymbol('(')) {
            value.Kind = TDefValue::vkList;
            Advance();
            // Items have no separator: 'a' 'b' makes two, 'a' + 'b' one. The end of the text is
            // refused below, so an unclosed list fails instead of looping.
            while (!IsSymbol(')')) {
                if (token_.Kind != TTokenKind::String) Expected("a text or \")\"");
                value.Items.push_back(ParseStringExpr());
            }
            Advance();
            return value;
        }
        if (IsSymbol('[')) {
            value.Kind = TDefValue::vkSet;
            Advance();
            // An empty set is allowed, but a comma needs a name after it, so [akLeft,] is refused.
            if (!IsSymbol(']')) {
                value.Items.push_back(ExpectIdent("an element name"));
                while (IsSymbol(',')) {
                    Advance();
                    value.Items.push_back(ExpectIdent("an element name"));
                }
            }
            ExpectSymbol(']');
            return value;
        }
        Expected("a value");
    }

    TDefLexer lexer_;
    TToken token_;
};

}  // namespace

TDefObject ParseDefinition(std::string_view text) {
    return TDefParser(text).ParseRoot();
}
