/*
 * Finds the English texts that C++ sources pass to translating calls and compares them with the
 * keys of a language file. scanSourceTree collects the source files in sorted order and hands each
 * one to SourceScanner::scanFile. scanFile lexes the file into tokens and records every literal,
 * each literal argument of a translating call or forwarding helper, and each kName constant
 * together with the places it is used. resolveConstants must run after every file is scanned,
 * because a constant can be defined in a different file from its use. parseLanguageFile reads
 * "[key]" lines followed by their translation, and compareLanguage lists missing and unused keys.
 */
#include "TextCensus.h"

#include "platform/Ansi.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace vela::translation {
namespace {

enum class Kind { Identifier, Literal, Punct };

struct Token {
    Kind kind;
    QByteArray text;  // identifier (with "::" parts joined) or punctuation; literal: decoded UTF-8
    int line;
    bool untranslated = false;  // under a comment that says its texts are "not translated"
};

// A tiny C++ lexer: comments and character literals skipped, adjacent string literals joined
// (the compiler joins them too), qualified names kept whole.
class Lexer {
public:
    // The lexer keeps a reference, so src must outlive it; scanFile keeps its array alive through
    // run().
    explicit Lexer(const QByteArray& src) : m_src(src) {}
    QList<Token> run()
    {
        // Every branch of step advances m_at by at least one byte, so this loop always ends.
        while (m_at < m_src.size())
            step();
        return m_tokens;
    }

private:
    // Returns '\0' past the end, so look-ahead checks never read beyond the buffer.
    [[nodiscard]] char at(qsizetype i) const { return i < m_src.size() ? m_src[i] : '\0'; }
    void step()
    {
        const char c = m_src[m_at];
        if (c == '\n') {
            ++m_line;
            ++m_at;
            // A blank line ends the block that a "not translated" comment speaks for.
            qsizetype next = m_at;
            while (next < m_src.size() && (m_src[next] == ' ' || m_src[next] == '\t' || m_src[next] == '\r'))
                ++next;
            if (next >= m_src.size() || m_src[next] == '\n')
                m_untranslated = false;
        } else if (c == '/' && at(m_at + 1) == '/') {
            const qsizetype start = m_at;
            while (m_at < m_src.size() && m_src[m_at] != '\n')
                ++m_at;
            // Once any line comment contains the phrase, the flag stays set until a blank line
            // clears it.
            m_untranslated = m_untranslated || m_src.mid(start, m_at - start).contains("not translated");
        } else if (c == '/' && at(m_at + 1) == '*') {
            const qsizetype end = m_src.indexOf("*/", m_at + 2);
            const qsizetype stop = end < 0 ? m_src.size() : end + 2;
            // Newlines inside the comment are counted so that later tokens keep their correct line
            // numbers.
            m_line += int(m_src.mid(m_at, stop - m_at).count('\n'));
            m_untranslated = m_untranslated || m_src.mid(m_at, stop - m_at).contains("not translated");
            m_at = stop;
        } else if (c == '"') {
            literal();
        } else if (c == '\'') {
            skipQuoted('\'');
        } else if (isIdentChar(c)) {
            identifier();
        } else if (c == '#') {  // preprocessor lines hold no calls we look for
            while (m_at < m_src.size() && m_src[m_at] != '\n')
                ++m_at;
        } else {
            // Other whitespace is dropped, and every other byte becomes a one-character Punct
            // token, so "->" outside a name gives two tokens.
            if (!isspace(uchar(c)))
                m_tokens.append({Kind::Punct, QByteArray(1, c), m_line});
            ++m_at;
        }
    }
    static bool isIdentChar(char c) { return isalnum(uchar(c)) || c == '_'; }
    void identifier()
    {
        const qsizetype start = m_at;
        // Qualified names stay whole: "vela::TranslateText" is one token, while a "::" not
        // followed by a name character ends the name.
        while (m_at < m_src.size() && (isIdentChar(m_src[m_at]) || (m_src[m_at] == ':' && at(m_at + 1) == ':'
                                                                   && isIdentChar(at(m_at + 2)))))
            m_at += m_src[m_at] == ':' ? 2 : 1;
        const QByteArray word = m_src.mid(start, m_at - start);
        // Prefixes of string literals (u8"", u"", L"") belong to the literal.
        if (at(m_at) == '"' && (word == "u8" || word == "u" || word == "L" || word == "U"))
            return;
        // Only identifiers carry the untranslated flag; scanFile reads it on constant names.
        m_tokens.append({Kind::Identifier, word, m_line, m_untranslated});
    }
    void skipQuoted(char quote)
    {
        ++m_at;
        // A backslash skips the character after it, so \" does not end the literal; a newline also
        // stops the scan.
        while (m_at < m_src.size() && m_src[m_at] != quote && m_src[m_at] != '\n')
            m_at += m_src[m_at] == '\\' ? 2 : 1;
        // Steps past the closing quote, or past the newline when the literal is unterminated.
        ++m_at;
    }
    void literal()
    {
        const qsizetype start = m_at + 1;
        skipQuoted('"');
        // The body excludes both quotes: start is just after the opening quote, and m_at - 1 is
        // the closing one.
        const QByteArray body = m_src.mid(start, m_at - 1 - start);
        const QByteArray text = decodeCppLiteral(body).toUtf8();
        // A literal that directly follows another is appended to it, so "ab" "cd" becomes one
        // token "abcd" carrying the first literal's line. Comments and dropped prefixes in between
        // add no tokens.
        if (!m_tokens.isEmpty() && m_tokens.last().kind == Kind::Literal)
            m_tokens.last().text += text;
        else
            m_tokens.append({Kind::Literal, text, m_line});
    }

    const QByteArray& m_src;
    qsizetype m_at = 0;
    int m_line = 1;
    bool m_untranslated = false;
    QList<Token> m_tokens;
};

bool isPunct(const Token& t, char c)
{
    return t.kind == Kind::Punct && t.text.size() == 1 && t.text[0] == c;
}

// The calls that translate, and which of their arguments are English texts.
QList<int> textArguments(const QByteArray& name)
{
    // Suffix matches also catch qualified names; the numbers are zero-based argument positions, so
    // message and input boxes check their first two arguments and TranslateToBuffer checks its
    // second.
    if (name.endsWith("TranslateText"))
        return {0};
    if (name.endsWith("TranslatedMessageBox") || name.endsWith("TranslatedInputBox"))
        return {0, 1};
    if (name.endsWith("TranslateToBuffer"))
        return {1};
    return {};
}

// Conversions that leave a literal's text as it is.
bool isConversion(const QByteArray& name)
{
    // Matched against whole tokens; "QString::fromUtf8" can match because the lexer keeps
    // qualified names as one token.
    static const QSet<QByteArray> names = {"QStringLiteral", "QString", "QString::fromLatin1", "QString::fromUtf8",
                                           "QLatin1String", "QLatin1StringView", "latin1", "QStringView", "u8"};
    return names.contains(name);
}

/// Index of the token after the parenthesis that closes the one at `open`.
qsizetype closing(const QList<Token>& t, qsizetype open)
{
    // All three bracket kinds share one depth counter. For "( a , f ( b ) )" at index 0, depth
    // reaches 2 at f's "(" and falls back to 0 at the last ")", so the result is 8.
    int depth = 0;
    for (qsizetype i = open; i < t.size(); ++i) {
        if (isPunct(t[i], '(') || isPunct(t[i], '[') || isPunct(t[i], '{'))
            ++depth;
        else if ((isPunct(t[i], ')') || isPunct(t[i], ']') || isPunct(t[i], '}')) && --depth == 0)
            return i + 1;
    }
    return t.size();
}

/// The arguments of the call whose "(" is at `open`, each as a token range.
QList<std::pair<qsizetype, qsizetype>> arguments(const QList<Token>& t, qsizetype open)
{
    QList<std::pair<qsizetype, qsizetype>> args;
    // end is the index of the call's own closing ")".
    const qsizetype end = closing(t, open) - 1;
    qsizetype start = open + 1;
    for (qsizetype i = open + 1; i < end; ++i) {
        if (isPunct(t[i], '(') || isPunct(t[i], '[') || isPunct(t[i], '{')) {
            // A nested bracket group is skipped whole, so the commas in f(a, b) do not split the
            // outer argument list.
            i = closing(t, i) - 1;
        } else if (isPunct(t[i], ',')) {
            // Each range is half-open, from start up to but not including the comma.
            args.append({start, i});
            start = i + 1;
        }
    }
    // An empty call "()" yields no arguments.
    if (end > start)
        args.append({start, end});
    return args;
}

/// The literal an argument is made of (through conversions only), or the name it passes.
std::pair<std::optional<QString>, QByteArray> argumentText(const QList<Token>& t, qsizetype from, qsizetype to)
{
    // Peels wrappers from the outside in: QStringLiteral("x") gives the tokens name, "(", literal,
    // ")" and leaves only the literal. QString(QLatin1String("x")) is peeled twice.
    while (to - from >= 3 && t[from].kind == Kind::Identifier && isConversion(t[from].text) && isPunct(t[from + 1], '(')
           && isPunct(t[to - 1], ')'))
        from += 2, to -= 1;
    if (to - from == 1 && t[from].kind == Kind::Literal)
        return {QString::fromUtf8(t[from].text), {}};
    // A lone identifier is returned as a name so that constant uses can be resolved later.
    if (to - from == 1 && t[from].kind == Kind::Identifier)
        return {std::nullopt, t[from].text};
    return {std::nullopt, {}};
}

QByteArray lastPart(const QByteArray& name)
{
    // Keeps the text after the last "::", so "a::b::kTitle" gives "kTitle".
    const qsizetype colon = name.lastIndexOf("::");
    return colon < 0 ? name : name.mid(colon + 2);
}

/// Helpers that forward one `const char*` to TranslateText, such as
/// `QString T(const char* text) { return vela::TranslateText(QString::fromLatin1(text)); }`
/// or the same as a lambda; their literal arguments are texts too.
QSet<QByteArray> forwardingHelpers(const QList<Token>& t)
{
    QSet<QByteArray> helpers;
    // The bound keeps the six-token pattern "( const char * name )" plus the token after it within
    // range.
    for (qsizetype i = 0; i + 7 < t.size(); ++i) {
        if (!(isPunct(t[i], '(') && t[i + 1].text == "const" && t[i + 2].text == "char" && isPunct(t[i + 3], '*')
              && t[i + 4].kind == Kind::Identifier && isPunct(t[i + 5], ')')))
            continue;
        qsizetype body = i + 6;
        // Moves ahead to the first "{" or ";"; a declaration that ends in ";" has no body to
        // inspect.
        while (body < t.size() && !isPunct(t[body], '{') && !isPunct(t[body], ';'))
            ++body;
        if (body + 1 >= t.size() || !isPunct(t[body], '{') || t[body + 1].text != "return")
            continue;
        bool forwards = false;
        // Any token before the first ";" of the return statement whose last part ends in
        // TranslateText counts as forwarding.
        for (qsizetype j = body + 2; j < t.size() && !isPunct(t[j], ';'); ++j)
            forwards = forwards || lastPart(t[j].text).endsWith("TranslateText");
        if (!forwards || i == 0)
            continue;
        // A named function has its name just before "("; for a lambda, the code walks back to "["
        // and expects "name =" before it.
        if (t[i - 1].kind == Kind::Identifier) {
            helpers.insert(t[i - 1].text);
        } else if (isPunct(t[i - 1], ']')) {  // a lambda: name = [captures](...)
            qsizetype j = i - 1;
            while (j > 0 && !isPunct(t[j], '['))
                --j;
            if (j >= 2 && isPunct(t[j - 1], '=') && t[j - 2].kind == Kind::Identifier)
                helpers.insert(t[j - 2].text);
        }
    }
    return helpers;
}

bool isTextConstantName(const QByteArray& name)
{
    // A constant name is "k" followed by an uppercase letter: "kTitle" qualifies, while "k" and
    // "key" do not.
    return name.size() > 1 && name[0] == 'k' && isupper(uchar(name[1]));
}

} // namespace

// Plain bytes are gathered and decoded as UTF-8 in runs. Each escape that produces a character
// flushes those bytes first, so multi-byte UTF-8 sequences stay whole. A backslash as the last
// byte is kept as it is.
QString decodeCppLiteral(const QByteArray& body)
{
    QByteArray bytes;
    QString out;
    const auto flush = [&] {
        out += QString::fromUtf8(bytes);
        bytes.clear();
    };
    for (qsizetype i = 0; i < body.size(); ++i) {
        if (body[i] != '\\' || i + 1 >= body.size()) {
            bytes += body[i];
            continue;
        }
        const char e = body[++i];
        // Reads up to maxDigits hex digits after the escape letter and leaves i on the last one
        // consumed.
        const auto hexRun = [&](int maxDigits) {
            qsizetype j = i + 1;
            while (j < body.size() && j <= i + maxDigits && isxdigit(uchar(body[j])))
                ++j;
            const uint v = body.mid(i + 1, j - i - 1).toUInt(nullptr, 16);
            i = j - 1;
            return v;
        };
        switch (e) {
        case 'n': bytes += '\n'; break;
        case 't': bytes += '\t'; break;
        case 'r': bytes += '\r'; break;
        case 'x': {
            // A \x escape in our sources means a Windows-1252 byte (the degree sign \xB0).
            const uint v = hexRun(2);
            flush();
            // Values below 0x80 become the same character; any higher byte goes through
            // platform::fromAnsi.
            out += v < 0x80 ? QString(QChar(v)) : platform::fromAnsi(QByteArray(1, char(v)));
            break;
        }
        case 'u': flush(); out += QChar(char16_t(hexRun(4))); break;
        default:
            // Up to three octal digits: "\101" gives 65, which is 'A'.
            if (e >= '0' && e <= '7') {
                qsizetype j = i;
                while (j < body.size() && j < i + 3 && body[j] >= '0' && body[j] <= '7')
                    ++j;
                const uint v = body.mid(i, j - i).toUInt(nullptr, 8);
                i = j - 1;
                flush();
                out += v < 0x80 ? QString(QChar(v)) : platform::fromAnsi(QByteArray(1, char(v)));
            } else {
                bytes += e;  // \\ \" \' \?
            }
        }
    }
    flush();
    return out;
}

QSet<QString> LanguageFileEntries::keys() const
{
    QSet<QString> k;
    // Duplicate keys collapse into one entry.
    for (const LanguageEntry& e : entries)
        k.insert(e.key);
    return k;
}

LanguageFileEntries parseLanguageFile(const QByteArray& bytes)
{
    LanguageFileEntries f;
    // A trailing '\r' is removed so that CRLF files parse the same as LF files.
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray& l : lines)
        if (l.endsWith('\r'))
            l.chop(1);
    // A key line needs a line after it, so a key on the last line is ignored.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QByteArray& l = lines[i];
        const qsizetype open = l.indexOf('['), close = l.indexOf(']', open + 1);
        // The first '[' must be at column 0 and the first ']' after it must be the last character,
        // with at least one character between them: "[a]" passes and "[]" does not. The number
        // stored is the key's 1-based line.
        if (open != 0 || close != l.size() - 1 || close < 2)
            continue;
        f.entries.append({platform::fromAnsi(l.mid(1, close - 1)), platform::fromAnsi(lines[i + 1]), int(i + 1)});
        // The translation line is consumed, so it is never read as a key, even if it is bracketed.
        ++i;
    }
    return f;
}

void SourceScanner::scanFile(const QString& displayName, const QString& source)
{
    const QByteArray src = source.toUtf8();
    const QList<Token> t = Lexer(src).run();
    // Helpers are collected from this file's tokens only, so only calls in the same file are
    // counted through them.
    const QSet<QByteArray> helpers = forwardingHelpers(t);
    // A module's table of operator texts is taken whole: every named literal in it is a text,
    // except under a comment that says its texts are shown "not translated".
    const bool textTable = displayName.endsWith(QStringLiteral("Texts.h"));
    for (qsizetype i = 0; i < t.size(); ++i) {
        // Every literal in every scanned file is recorded; compareLanguage uses these so that a
        // key appearing anywhere in the sources is not reported as unused.
        if (t[i].kind == Kind::Literal)
            m_texts.literals.insert(QString::fromUtf8(t[i].text));
        if (t[i].kind != Kind::Identifier)
            continue;
        // kName = "text"; kName = QStringLiteral("text"); kName[] = "text"
        if (isTextConstantName(t[i].text)) {
            qsizetype j = i + 1;
            if (j + 1 < t.size() && isPunct(t[j], '[') && isPunct(t[j + 1], ']'))
                j += 2;
            if (j < t.size() && isPunct(t[j], '=')) {
                qsizetype end = j + 1;
                // The value runs to the next ";" or ",", and parenthesised groups are skipped
                // whole so commas inside them do not end it.
                while (end < t.size() && !isPunct(t[end], ';') && !isPunct(t[end], ','))
                    end = (isPunct(t[end], '(') ? closing(t, end) : end + 1);
                const auto [text, name] = argumentText(t, j + 1, end);
                if (text) {
                    m_constants.insert(QString::fromUtf8(t[i].text), *text);
                    // In a text table, each definition counts as a use at its own line.
                    if (textTable && !t[i].untranslated)
                        m_namedUses.append({QString::fromUtf8(t[i].text), displayName + u':' + QString::number(t[i].line)});
                }
            }
        }
        QList<int> which = textArguments(lastPart(t[i].text));
        // Forwarding helpers are matched on the full token and treated as taking the text in
        // argument 0.
        if (which.isEmpty() && helpers.contains(t[i].text))
            which = {0};
        // The name must be followed directly by "(", so a name that is not called is skipped.
        if (which.isEmpty() || i + 1 >= t.size() || !isPunct(t[i + 1], '('))
            continue;
        const auto args = arguments(t, i + 1);
        const QString where = displayName + u':' + QString::number(t[i].line);
        for (int a : which) {
            if (a >= args.size())
                continue;
            const auto [text, name] = argumentText(t, args[a].first, args[a].second);
            // Empty texts are not counted; the first location is kept, and because files are
            // scanned in sorted order it is stable.
            if (text && !text->isEmpty()) {
                m_texts.lookedUp.insert(*text);
                if (!m_texts.where.contains(*text))
                    m_texts.where.insert(*text, where);
            } else if (isTextConstantName(lastPart(name))) {
                m_namedUses.append({QString::fromUtf8(lastPart(name)), where});
            }
        }
    }
}

void SourceScanner::resolveConstants()
{
    for (const Use& use : m_namedUses) {
        const auto it = m_constants.constFind(use.name);
        // Names with no recorded literal, or with an empty one, are skipped.
        if (it == m_constants.constEnd() || it->isEmpty())
            continue;
        m_texts.lookedUp.insert(*it);
        if (!m_texts.where.contains(*it))
            m_texts.where.insert(*it, use.where);
    }
}

SourceTexts scanSourceTree(const QString& sourceRoot)
{
    static const QStringList skipped = {"tests", "bench", "sim", "cli", "designer", "fuzz", "build", "demo",
                                        "scripts", "sys"};
    SourceScanner scanner;
    const QDir root(sourceRoot);
    QDirIterator it(sourceRoot, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = root.relativeFilePath(path);
        const QStringList parts = rel.split(u'/');
        // Files directly in the root are skipped, as are top-level folders starting with "." or
        // "build" and any path containing a listed folder name.
        bool skip = parts.size() < 2 || parts.first().startsWith(u'.') || parts.first().startsWith(QStringLiteral("build"));
        for (const QString& p : parts)
            skip = skip || skipped.contains(p);
        if (!skip)
            files << rel;
    }
    files.sort();  // "first use" locations do not depend on the directory order
    for (const QString& rel : files) {
        QFile f(root.filePath(rel));
        // A file that cannot be opened is skipped without error.
        if (f.open(QIODevice::ReadOnly))
            scanner.scanFile(rel, QString::fromUtf8(f.readAll()));
    }
    scanner.resolveConstants();
    return scanner.texts();
}

CensusReport compareLanguage(const LanguageFileEntries& file, const QSet<QString>& used,
                             const QSet<QString>& literals)
{
    CensusReport r;
    const QSet<QString> keys = file.keys();
    // A text is missing when it is looked up but has no key; a key is unused only when it is
    // neither looked up nor present as any literal in the sources.
    for (const QString& text : used)
        if (!keys.contains(text))
            r.missing << text;
    for (const QString& key : keys)
        if (!used.contains(key) && !literals.contains(key))
            r.unused << key;
    // Both lists are sorted so the report does not depend on hash order.
    r.missing.sort();
    r.unused.sort();
    return r;
}

} // namespace vela::translation
