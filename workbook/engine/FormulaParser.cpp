// Formula text -> postfix nodes. Precedence follows the spreadsheet convention, lowest first:
// comparison, &, + -, * /, ^ (left-associative), %, unary minus, reference range ':'. So
// -2^2 is 4 and 2^3^2 is 64.
#include "workbook/engine/Formula.h"
#include "workbook/engine/FormulaShapes.h"
#include "workbook/engine/FormulaNode.h"
#include "workbook/engine/Functions.h"
#include "workbook/engine/Value.h"
#include "workbook/engine/Workbook.h"

#include <QHash>
#include <cstring>

namespace vela::workbook {

namespace {

// Word covers function names, cell words, booleans and defined names alike; the parser tells them
// apart by the token that follows and by parseCellWord.
enum class Tok { Number, String, Error, Word, Ref, SheetPrefix, LParen, RParen, Comma, Colon, Op, End };

// pos is the offset of the token's first character in the lexed text. number holds a numeric
// literal, or the error code for Error tokens. op holds one character per operator, with 'L', 'G'
// and 'N' standing for <=, >= and <>.
struct Token {
    Tok kind = Tok::End;
    int pos = 0;
    QString text;
    double number = 0;
    char op = 0;
};

// '$' and '.' count as word characters, so "$A$1" and dotted names lex as one word.
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'$';
}

// "$A$1", "b7" -> coordinate with absolute flags; false when the word is not a cell reference.
bool parseCellWord(const QString& w, int& row, int& col, bool& rowAbs, bool& colAbs)
{
    // Accepts an optional '$', one to three ASCII letters, an optional '$' and then one to seven
    // digits that must end the word. "A1B", "ABCD1" and "A0" are all rejected.
    int i = 0;
    colAbs = i < w.size() && w[i] == u'$';
    if (colAbs)
        ++i;
    const int l0 = i;
    while (i < w.size() && w[i].isLetter() && w[i].unicode() < 128)
        ++i;
    if (i == l0 || i - l0 > 3)
        return false;
    col = columnNumber(w.mid(l0, i - l0));
    rowAbs = i < w.size() && w[i] == u'$';
    if (rowAbs)
        ++i;
    const int d0 = i;
    while (i < w.size() && w[i].isDigit())
        ++i;
    if (i != w.size() || i == d0 || i - d0 > 7)
        return false;
    row = w.mid(d0).toInt();
    return col >= 1 && row >= 1 && row <= kMaxRows;
}

// "$B", "c" -> column with absolute flag; false when the word is not just column letters.
bool parseColumnWord(const QString& w, int& col, bool& abs)
{
    // Only a leading '$' is allowed; a digit or a non-ASCII letter rejects the word, so "A1" is
    // not a column word.
    abs = w.startsWith(u'$');
    const QString letters = abs ? w.mid(1) : w;
    for (QChar ch : letters)
        if (!ch.isLetter() || ch.unicode() >= 128)
            return false;
    col = columnNumber(letters);
    return col > 0;
}

// Holds a reference to the text, which must outlive the lexer. m_i is the read position, and each
// helper advances it past what it consumes.
class Lexer {
public:
    explicit Lexer(const QString& t) : m_t(t) {}
    bool run(QList<Token>& out, QString& error, int& errPos);

private:
    bool number(Token& tk);
    bool string(Token& tk, QString& error);
    bool errorLiteral(Token& tk);
    bool quotedSheet(Token& tk, QString& error);
    const QString& m_t;
    int m_i = 0;
};

bool Lexer::number(Token& tk)
{
    const int s = m_i;
    while (m_i < m_t.size() && m_t[m_i].isDigit())
        ++m_i;
    if (m_i < m_t.size() && m_t[m_i] == u'.')
        for (++m_i; m_i < m_t.size() && m_t[m_i].isDigit();)
            ++m_i;
    if (m_i < m_t.size() && (m_t[m_i] == u'E' || m_t[m_i] == u'e')) {
        int j = m_i + 1;
        if (j < m_t.size() && (m_t[j] == u'+' || m_t[j] == u'-'))
            ++j;
        if (j < m_t.size() && m_t[j].isDigit()) {
            while (j < m_t.size() && m_t[j].isDigit())
                ++j;
            m_i = j;
        }
    }
    bool ok = false;
    tk.kind = Tok::Number;
    tk.number = m_t.mid(s, m_i - s).toDouble(&ok);
    return ok;
}

// Starts on the opening quote. A doubled quote inside adds one quote, so the literal "a""b" yields
// a"b. Reaching the end of the text before the closing quote is an error.
bool Lexer::string(Token& tk, QString& error)
{
    ++m_i;
    QString s;
    for (;;) {
        if (m_i >= m_t.size()) {
            error = QStringLiteral("text without closing quote");
            return false;
        }
        if (m_t[m_i] == u'"') {
            if (m_i + 1 < m_t.size() && m_t[m_i + 1] == u'"') {
                s += u'"';
                m_i += 2;
                continue;
            }
            ++m_i;
            break;
        }
        s += m_t[m_i++];
    }
    tk.kind = Tok::String;
    tk.text = s;
    return true;
}

// Matches the listed codes case-insensitively at the current position and stores errorFromText's
// code as a double in number. Nothing is consumed when no code matches.
bool Lexer::errorLiteral(Token& tk)
{
    static const char* const kCodes[] = {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A"};
    for (const char* c : kCodes) {
        const QLatin1String code(c);
        if (m_t.mid(m_i, code.size()).compare(code, Qt::CaseInsensitive) == 0) {
            tk.kind = Tok::Error;
            tk.number = double(errorFromText(code));
            m_i += int(code.size());
            return true;
        }
    }
    return false;
}

// A doubled apostrophe inside stands for one apostrophe, so 'My ''Q'''!A1 names the sheet My 'Q'.
// A '!' must follow the closing quote immediately.
bool Lexer::quotedSheet(Token& tk, QString& error)
{
    ++m_i;
    QString s;
    for (;;) {
        if (m_i >= m_t.size()) {
            error = QStringLiteral("sheet name without closing quote");
            return false;
        }
        if (m_t[m_i] == u'\'') {
            if (m_i + 1 < m_t.size() && m_t[m_i + 1] == u'\'') {
                s += u'\'';
                m_i += 2;
                continue;
            }
            ++m_i;
            break;
        }
        s += m_t[m_i++];
    }
    if (m_i >= m_t.size() || m_t[m_i] != u'!') {
        error = QStringLiteral("'!' expected after the sheet name");
        return false;
    }
    ++m_i;
    tk.kind = Tok::SheetPrefix;
    tk.text = s;
    return true;
}

// Ends by appending one End token, which the parser's lookahead relies on. errPos is reset at each
// token start, so a failure reports where the failing token began.
bool Lexer::run(QList<Token>& out, QString& error, int& errPos)
{
    while (true) {
        while (m_i < m_t.size() && m_t[m_i].isSpace())
            ++m_i;
        Token tk;
        tk.pos = m_i;
        errPos = m_i;
        if (m_i >= m_t.size()) {
            out.append(tk);
            return true;
        }
        const QChar c = m_t[m_i];
        // A leading '.' starts a number only when a digit follows, as in ".5".
        if (c.isDigit() || (c == u'.' && m_i + 1 < m_t.size() && m_t[m_i + 1].isDigit())) {
            // A word such as "1A" is not a number; numbers end at a non-word character.
            if (!number(tk)) {
                error = QStringLiteral("malformed number");
                return false;
            }
        } else if (c == u'"') {
            if (!string(tk, error))
                return false;
        } else if (c == u'#') {
            if (!errorLiteral(tk)) {
                error = QStringLiteral("unknown error literal");
                return false;
            }
        } else if (c == u'\'') {
            if (!quotedSheet(tk, error))
                return false;
        } else if (isWordChar(c)) {
            const int s = m_i;
            while (m_i < m_t.size() && isWordChar(m_t[m_i]))
                ++m_i;
            tk.text = m_t.mid(s, m_i - s);
            tk.kind = Tok::Word;
            // A word directly followed by '!' becomes a sheet prefix and the '!' is consumed, as
            // in Sheet2!B3.
            if (m_i < m_t.size() && m_t[m_i] == u'!') {
                ++m_i;
                tk.kind = Tok::SheetPrefix;
            }
        } else {
            ++m_i;
            switch (c.unicode()) {
            case '(': tk.kind = Tok::LParen; break;
            case ')': tk.kind = Tok::RParen; break;
            case ',': tk.kind = Tok::Comma; break;
            case ':': tk.kind = Tok::Colon; break;
            // '=' here is comparison, because Formula::parse strips the leading '=' before lexing.
            case '+': case '-': case '*': case '/': case '^': case '&': case '%': case '=':
                tk.kind = Tok::Op;
                tk.op = char(c.unicode());
                break;
            case '<':
                tk.kind = Tok::Op;
                tk.op = '<';
                // Two-character comparisons fold into one op character, so the parser compares
                // single characters.
                if (m_i < m_t.size() && m_t[m_i] == u'=') { tk.op = 'L'; ++m_i; }
                else if (m_i < m_t.size() && m_t[m_i] == u'>') { tk.op = 'N'; ++m_i; }
                break;
            case '>':
                tk.kind = Tok::Op;
                tk.op = '>';
                if (m_i < m_t.size() && m_t[m_i] == u'=') { tk.op = 'G'; ++m_i; }
                break;
            default:
                error = QStringLiteral("unexpected character '%1'").arg(c);
                return false;
            }
        }
        out.append(tk);
    }
}

// Uses recursive descent with one method per precedence level. Each level parses its operands and
// then pushes its operator node, so nodes come out in postfix order: 1+2*3 gives 1, 2, 3, *, +. On
// failure, error and errorPos are set and nodes is left partly filled.
class Parser {
public:
    Parser(const QList<Token>& toks, const FormulaContext& ctx) : m_toks(toks), m_ctx(ctx) {}
    bool parse();
    std::vector<FormulaNode> nodes;
    QString error;
    int errorPos = 0;
    bool isVolatile = false;

private:
    const Token& peek() const { return m_toks[m_p]; }
    bool isOp(char op) const { return peek().kind == Tok::Op && peek().op == op; }
    bool fail(const QString& why) { error = why; errorPos = peek().pos; return false; }
    // Counts the nesting of parentheses, unary signs and calls against Formula::kMaxDepth. Callers
    // decrement the count after a successful nested parse; a failure aborts the whole parse, so
    // the count is never restored.
    bool enter() { return ++m_depth <= Formula::kMaxDepth || fail(QStringLiteral("formula nested too deeply")); }
    bool comparison();
    bool concat();
    bool additive();
    bool multiplicative();
    bool power();
    bool percent();
    bool unary();
    bool primary();
    bool word();
    bool reference(int sheetId);
    bool wholeColumns(int sheetId);
    [[nodiscard]] bool atWholeColumns() const;
    bool function(const QString& name);
    void pushNode(NodeKind k, char op = 0) { FormulaNode n; n.kind = k; n.op = op; nodes.push_back(std::move(n)); }

    const QList<Token>& m_toks;
    const FormulaContext& m_ctx;
    int m_p = 0;
    int m_depth = 0;
};

bool Parser::parse()
{
    if (!comparison())
        return false;
    // Anything left before End is an error, such as a stray ')' or two operands with no operator
    // between them, as in "1 2".
    if (peek().kind != Tok::End)
        return fail(peek().kind == Tok::RParen ? QStringLiteral("unbalanced ')'") : QStringLiteral("operator expected"));
    return true;
}

bool Parser::comparison()
{
    if (!concat())
        return false;
    // All six comparisons share one level and associate left, so 1=1=TRUE compares the result of
    // 1=1 with TRUE.
    while (peek().kind == Tok::Op && QByteArrayView("=<>LGN").contains(peek().op)) {
        const char op = peek().op;
        ++m_p;
        if (!concat())
            return false;
        pushNode(NodeKind::Binary, op);
    }
    return true;
}

bool Parser::concat()
{
    if (!additive())
        return false;
    while (isOp('&')) {
        ++m_p;
        if (!additive())
            return false;
        pushNode(NodeKind::Binary, '&');
    }
    return true;
}

bool Parser::additive()
{
    if (!multiplicative())
        return false;
    while (isOp('+') || isOp('-')) {
        const char op = peek().op;
        ++m_p;
        if (!multiplicative())
            return false;
        pushNode(NodeKind::Binary, op);
    }
    return true;
}

bool Parser::multiplicative()
{
    if (!power())
        return false;
    while (isOp('*') || isOp('/')) {
        const char op = peek().op;
        ++m_p;
        if (!power())
            return false;
        pushNode(NodeKind::Binary, op);
    }
    return true;
}

bool Parser::power()
{
    if (!percent())
        return false;
    while (isOp('^')) {
        ++m_p;
        if (!percent())
            return false;
        pushNode(NodeKind::Binary, '^');
    }
    return true;
}

bool Parser::percent()
{
    if (!unary())
        return false;
    // Percent is postfix and may repeat: 50%% pushes 50 followed by two Percent nodes.
    while (isOp('%')) {
        ++m_p;
        pushNode(NodeKind::Percent);
    }
    return true;
}

bool Parser::unary()
{
    // Signs nest by recursion, so --1 gives 1 and two Unary nodes, each counted against the depth
    // limit.
    if (isOp('-') || isOp('+')) {
        const char op = peek().op;
        ++m_p;
        if (!enter() || !unary())
            return false;
        --m_depth;
        pushNode(NodeKind::Unary, op);
        return true;
    }
    return primary();
}

bool Parser::primary()
{
    const Token tk = peek();
    switch (tk.kind) {
    case Tok::Number: {
        ++m_p;
        FormulaNode n;
        n.kind = NodeKind::Number;
        n.number = tk.number;
        nodes.push_back(n);
        return true;
    }
    case Tok::String: {
        ++m_p;
        FormulaNode n;
        n.kind = NodeKind::Text;
        n.text = tk.text;
        nodes.push_back(n);
        return true;
    }
    case Tok::Error: {
        ++m_p;
        FormulaNode n;
        n.kind = NodeKind::Error;
        n.number = tk.number;
        nodes.push_back(n);
        return true;
    }
    case Tok::LParen: {
        ++m_p;
        if (!enter() || !comparison())
            return false;
        --m_depth;
        if (peek().kind != Tok::RParen)
            return fail(QStringLiteral("')' expected"));
        ++m_p;
        // The parentheses are kept as their own Paren node after the enclosed expression.
        pushNode(NodeKind::Paren);
        return true;
    }
    case Tok::SheetPrefix: {
        ++m_p;
        // Without a workbook in the context, every sheet prefix is unknown.
        const Sheet* s = m_ctx.workbook ? m_ctx.workbook->sheetByName(tk.text) : nullptr;
        if (!s) {
            // Steps back so that errorPos points at the sheet prefix rather than at the token
            // after it.
            m_p--;
            return fail(QStringLiteral("unknown sheet '%1'").arg(tk.text));
        }
        // Only a word may follow a prefix; reference() then insists on a cell word or whole
        // columns.
        if (peek().kind != Tok::Word)
            return fail(QStringLiteral("cell reference expected"));
        return reference(s->id());
    }
    case Tok::Word:
        return word();
    case Tok::End:
        return fail(QStringLiteral("operand expected at the end"));
    default:
        return fail(QStringLiteral("operand expected"));
    }
}

bool Parser::word()
{
    const Token tk = peek();
    // A word before '(' is a call even when it looks like a cell, so LOG10( is a function and not
    // column LOG, row 10. Index m_p + 1 exists because End always follows.
    if (m_toks[m_p + 1].kind == Tok::LParen) {
        m_p += 2;
        return function(tk.text);
    }
    int r, c;
    bool ra, ca;
    // Cell words are tried before TRUE, FALSE and defined names, so a name spelled like a cell
    // reads as that cell. Sheet id 0 stands for the formula's own sheet.
    if (parseCellWord(tk.text, r, c, ra, ca) || atWholeColumns())
        return reference(0);
    ++m_p;
    FormulaNode n;
    if (tk.text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0
        || tk.text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) {
        n.kind = NodeKind::Boolean;
        // Of the two words only TRUE has four letters, so the length picks 1 or 0.
        n.number = tk.text.size() == 4 ? 1 : 0;
    } else if (auto name = m_ctx.workbook ? m_ctx.workbook->names().find(tk.text) : std::nullopt;
               name && m_ctx.workbook->sheetById(name->sheetId)) {
        // A defined name reads its range as an absolute reference of its own sheet.
        n.kind = name->range.rowCount() == 1 && name->range.colCount() == 1 ? NodeKind::Ref : NodeKind::Area;
        // A name on the formula's own sheet gets sheet id 0, the same as an unprefixed reference.
        n.sheetId = name->sheetId == m_ctx.sheetId ? 0 : name->sheetId;
        n.a = RefCoord{name->range.row1, name->range.col1, true, true};
        n.b = n.kind == NodeKind::Area ? RefCoord{name->range.row2, name->range.col2, true, true} : RefCoord{};
    } else {
        // Unknown names are kept and give #NAME? when evaluated, as spreadsheets do.
        n.kind = NodeKind::Error;
        n.number = double(ErrorCode::Name);
        n.text = tk.text;
    }
    nodes.push_back(n);
    return true;
}

// Looks for Word, ':', Word where both words are column letters only. Index m_p + 2 is read only
// after a Colon at m_p + 1, and an End always follows a Colon.
bool Parser::atWholeColumns() const
{
    int c;
    bool abs;
    return peek().kind == Tok::Word && m_toks[m_p + 1].kind == Tok::Colon && m_toks[m_p + 2].kind == Tok::Word
        && parseColumnWord(peek().text, c, abs) && parseColumnWord(m_toks[m_p + 2].text, c, abs);
}

// "A:C": every row of the columns, kept as absolute rows 1 to the last row.
bool Parser::wholeColumns(int sheetId)
{
    FormulaNode n;
    n.kind = NodeKind::Area;
    n.sheetId = sheetId;
    int c1, c2;
    bool a1, a2;
    // The return values are ignored because atWholeColumns already accepted both words.
    parseColumnWord(peek().text, c1, a1);
    parseColumnWord(m_toks[m_p + 2].text, c2, a2);
    m_p += 3;
    // Columns without '$' are stored as offsets from the formula's column: column 3 in a formula
    // at column 2 stores 1.
    n.a = {1, a1 ? c1 : c1 - m_ctx.cell.col, true, a1};
    n.b = {kMaxRows, a2 ? c2 : c2 - m_ctx.cell.col, true, a2};
    nodes.push_back(n);
    return true;
}

// sheetId is 0 for the formula's own sheet, or the id taken from a sheet prefix; both ends of a
// range share it.
bool Parser::reference(int sheetId)
{
    if (atWholeColumns())
        return wholeColumns(sheetId);
    FormulaNode n;
    n.sheetId = sheetId;
    int r, c;
    bool ra, ca;
    if (!parseCellWord(peek().text, r, c, ra, ca))
        return fail(QStringLiteral("invalid cell reference '%1'").arg(peek().text));
    ++m_p;
    auto coord = [this](int row, int col, bool rowAbs, bool colAbs) {
        RefCoord k;
        k.rowAbs = rowAbs;
        k.colAbs = colAbs;
        // Relative parts become offsets from the formula's cell. At row 5, a row-3 reference
        // without '$' stores -2, while an absolute part keeps its number as it is.
        k.row = rowAbs ? row : row - m_ctx.cell.row;
        k.col = colAbs ? col : col - m_ctx.cell.col;
        return k;
    };
    n.a = coord(r, c, ra, ca);
    n.kind = NodeKind::Ref;
    if (peek().kind == Tok::Colon) {
        ++m_p;
        // The second end must be a full cell word, so "A1:C" fails here.
        if (peek().kind != Tok::Word || !parseCellWord(peek().text, r, c, ra, ca))
            return fail(QStringLiteral("cell reference expected after ':'"));
        ++m_p;
        n.b = coord(r, c, ra, ca);
        n.kind = NodeKind::Area;
    }
    nodes.push_back(n);
    return true;
}

// functionId gives a negative id for an unknown name; such calls skip the argument-count check and
// keep their upper-cased name. An empty slot before ',' or ')' becomes a Missing node and still
// counts, so IF(A1,,2) has argc 3 while F() has argc 0.
bool Parser::function(const QString& name)
{
    const int id = functionId(name);
    if (!enter())
        return false;
    int argc = 0;
    if (peek().kind == Tok::RParen) {
        ++m_p;
    } else {
        for (;;) {
            if (peek().kind == Tok::Comma || peek().kind == Tok::RParen)
                pushNode(NodeKind::Missing);
            else if (!comparison())
                return false;
            ++argc;
            if (peek().kind == Tok::Comma) {
                ++m_p;
                continue;
            }
            if (peek().kind != Tok::RParen)
                return fail(QStringLiteral("',' or ')' expected"));
            ++m_p;
            break;
        }
    }
    --m_depth;
    // This check runs after the closing ')', so errorPos points past the call. It also keeps argc
    // within the quint16 field.
    if (argc > 255)
        return fail(QStringLiteral("too many arguments"));
    if (id >= 0) {
        const FunctionInfo& f = functionInfo(id);
        if (argc < f.minArgs || (f.maxArgs >= 0 && argc > f.maxArgs))
            return fail(QStringLiteral("wrong number of arguments for %1").arg(QLatin1String(f.name)));
        // One volatile call anywhere in the text marks the whole formula volatile.
        isVolatile = isVolatile || f.isVolatile;
    }
    FormulaNode n;
    n.kind = NodeKind::Func;
    n.func = id;
    n.argc = quint16(argc);
    if (id < 0)
        n.text = name.toUpper();
    nodes.push_back(n);
    return true;
}

} // namespace

Formula::Formula(std::vector<FormulaNode> nodes, bool isVolatile) : m_nodes(std::move(nodes)), m_volatile(isVolatile) {}
Formula::~Formula() = default;

// One leading '=' is stripped first. The length limit and every error position then refer to the
// text after it.
ParseResult Formula::parse(const QString& text, const FormulaContext& ctx)
{
    ParseResult res;
    QString body = text;
    if (body.startsWith(QLatin1Char('=')))
        body.remove(0, 1);
    if (body.size() > kMaxLength) {
        res.error = QStringLiteral("formula longer than %1 characters").arg(kMaxLength);
        res.position = kMaxLength;
        return res;
    }
    QList<Token> toks;
    int errPos = 0;
    if (!Lexer(body).run(toks, res.error, errPos)) {
        res.position = errPos;
        return res;
    }
    Parser p(toks, ctx);
    if (!p.parse()) {
        res.error = p.error;
        res.position = p.errorPos;
        return res;
    }
    res.formula = std::make_shared<const Formula>(std::move(p.nodes), p.isVolatile);
    return res;
}

} // namespace vela::workbook

// ---- shared shapes ----

namespace vela::workbook {

namespace {

/// Key of a formula's shape: its tokens, with cell references replaced by what they resolve to
/// from the formula's cell, and sheet names by the id of the sheet they name. False when the
/// shape cannot be shared (whole columns, whose offsets the key would not catch, or text that
/// does not lex).
bool shapeKey(const QList<Token>& toks, const FormulaContext& ctx, QString& key)
{
    key.reserve(toks.size() * 6 + 4);
    // Each int is written as two UTF-16 units, low half first, so negative offsets keep all their
    // bits.
    const auto addInt = [&key](int v) {
        key += QChar(ushort(quint32(v) & 0xFFFF));
        key += QChar(ushort(quint32(v) >> 16));
    };
    addInt(ctx.sheetId);
    for (qsizetype i = 0; i < toks.size(); ++i) {
        const Token& tk = toks[i];
        // Each token starts with its kind, so equal text in tokens of different kinds gives
        // different keys.
        key += QChar(ushort(0xE000 + int(tk.kind)));
        switch (tk.kind) {
        case Tok::Word: {
            int r, c;
            bool ra, ca;
            // A word before '(' is keyed as a function name by its text, matching Parser::word
            // even for cell-like names such as LOG10.
            const bool call = i + 1 < toks.size() && toks[i + 1].kind == Tok::LParen;
            if (!call && parseCellWord(tk.text, r, c, ra, ca)) {
                // Keys the flags plus the resolved coordinates: =A1+1 in B2 and =A2+1 in B3 both
                // key the offsets -1, -1 and share one parse.
                key += QChar(ushort((ra ? 1 : 0) | (ca ? 2 : 0)));
                addInt(ra ? r : r - ctx.cell.row);
                addInt(ca ? c : c - ctx.cell.col);
            } else {
                // Any non-cell word beside a colon refuses a key, whether or not the parser would
                // read whole columns there.
                const bool colonNear = (i + 1 < toks.size() && toks[i + 1].kind == Tok::Colon)
                    || (i > 0 && toks[i - 1].kind == Tok::Colon);
                if (colonNear)
                    return false; // whole columns: relative offsets the key does not hold
                key += tk.text;
                // Word text is closed by a NUL, which is never a word character, so adjacent words
                // cannot run together.
                key += QChar(0);
                // A defined name parses to the range it names in this workbook (or to #NAME?
                // where it names none): what it resolves to is part of the shape.
                if (!call && ctx.workbook) {
                    if (const auto name = ctx.workbook->names().find(tk.text);
                        name && ctx.workbook->sheetById(name->sheetId)) {
                        // The name's sheet and range go in, so a shape is shared only where the
                        // name resolves the same way; -1 marks a name that resolves to no sheet.
                        addInt(name->sheetId);
                        addInt(name->range.row1);
                        addInt(name->range.col1);
                        addInt(name->range.row2);
                        addInt(name->range.col2);
                    } else {
                        addInt(-1);
                    }
                }
            }
            break;
        }
        case Tok::SheetPrefix: {
            const Sheet* s = ctx.workbook ? ctx.workbook->sheetByName(tk.text) : nullptr;
            // A known sheet is keyed by its id alone, so any prefix text that sheetByName maps to
            // the same sheet gives the same key.
            addInt(s ? s->id() : -1);
            if (!s) { // the message names it
                key += tk.text;
                key += QChar(0);
            }
            break;
        }
        case Tok::String:
            // Text literals carry their length because they may contain any character, including
            // NUL.
            addInt(int(tk.text.size()));
            key += tk.text;
            break;
        case Tok::Number:
        case Tok::Error: {
            quint64 bits;
            static_assert(sizeof bits == sizeof tk.number);
            // Numbers and error codes are written as the four 16-bit parts of the double's bit
            // pattern, so only identical values share a key.
            std::memcpy(&bits, &tk.number, sizeof bits);
            for (int k = 0; k < 4; ++k)
                key += QChar(ushort(bits >> (16 * k)));
            break;
        }
        case Tok::Op:
            key += QChar(ushort(uchar(tk.op)));
            break;
        case Tok::Ref:
            return false;
        default:
            break;
        }
    }
    return true;
}

/// A parsed shape, or why it did not parse and at which token.
struct Shape {
    std::shared_ptr<const Formula> formula;
    QString error;
    qsizetype errorToken = -1;
};

// kMaxShapes bounds the table, which is emptied whole when full instead of evicting single
// entries.
struct ShapeCache {
    static constexpr int kMaxShapes = 4096;
    QHash<QString, Shape> shapes;
};

} // namespace

// Texts over the length limit, texts that do not lex and texts shapeKey refuses all go straight to
// Formula::parse, uncached. A hit returns the cached Formula, or the cached error placed at this
// text's own token start. A miss parses the text and stores the result, failures included.
ParseResult parseSharingShape(const QString& text, const FormulaContext& ctx)
{
    QStringView body(text);
    if (body.startsWith(QLatin1Char('=')))
        body = body.mid(1);
    if (body.size() > Formula::kMaxLength)
        return Formula::parse(text, ctx);
    const QString bodyText = QString::fromRawData(body.data(), body.size()); // no copy: text outlives it
    QList<Token> toks;
    toks.reserve(body.size() / 2 + 2);
    QString error;
    int errPos = 0;
    QString key;
    if (!Lexer(bodyText).run(toks, error, errPos) || !shapeKey(toks, ctx, key))
        return Formula::parse(text, ctx);
    // One cache per thread: the key holds everything the parse depends on (sheet ids, not
    // names, and defined names by the range they name), so a shape found for one workbook is
    // also right for another.
    thread_local ShapeCache cache;
    if (const auto it = cache.shapes.constFind(key); it != cache.shapes.constEnd()) {
        ParseResult res;
        res.formula = it->formula;
        if (!res.formula) {
            res.error = it->error;
            // Cached messages quote only text that the key spells out, such as an unknown sheet's
            // name or a word's text, so they fit this text as well.
            res.position = toks[it->errorToken].pos;
        }
        return res;
    }
    ParseResult res = Formula::parse(text, ctx);
    Shape shape{res.formula, res.error, -1};
    if (!res.ok()) {
        // The parser stops at a token; the same shape stops at the same one.
        for (qsizetype i = 0; i < toks.size(); ++i)
            if (toks[i].pos == res.position) {
                shape.errorToken = i;
                break;
            }
        // A position that starts no token cannot be mapped, so that result is returned without
        // being cached.
        if (shape.errorToken < 0)
            return res;
    }
    if (cache.shapes.size() >= ShapeCache::kMaxShapes)
        cache.shapes.clear();
    cache.shapes.insert(key, shape);
    return res;
}

} // namespace vela::workbook
