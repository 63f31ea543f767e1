/*
 * Maps fault kinds to and from their lower-case names, parses one text line into a FaultRule, and
 * picks the rule that applies to an incoming command. parseFaultRule relies on faultFromName for
 * its first word and on unescapeText for the text field. FaultSet::take walks the rules in the
 * order they were added, so earlier rules win, and it counts down each rule's skip and count as
 * commands match, removing a rule once its count runs out.
 */
#include "Fault.h"

#include <QStringList>
#include <iterator>

namespace vela::sim {
namespace {

struct Named {
    FaultKind kind;
    const char* name;
};
// One entry per kind; both lookups scan this table linearly, so a kind missing here gets an empty
// name and cannot be parsed.
constexpr Named kNames[] = {
    {FaultKind::NoReply, "no-reply"},       {FaultKind::LateReply, "late-reply"},
    {FaultKind::Noise, "noise"},            {FaultKind::WrongEcho, "wrong-echo"},
    {FaultKind::CutReply, "cut-reply"},     {FaultKind::DoubleReply, "double-reply"},
    {FaultKind::Replace, "replace"},        {FaultKind::Endless, "endless"},
    {FaultKind::SplitReply, "split-reply"}, {FaultKind::MemoryBusy, "memory-busy"},
    {FaultKind::Unplug, "unplug"},          {FaultKind::CutStream, "cut-stream"},
};

} // namespace

QString faultName(FaultKind kind)
{
    for (const Named& n : kNames)
        if (n.kind == kind)
            return QString::fromLatin1(n.name);
    return {};
}

bool faultFromName(const QString& name, FaultKind& kind)
{
    for (const Named& n : kNames) {
        // The comparison ignores case, so "No-Reply" parses as NoReply.
        if (name.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0) {
            kind = n.kind;
            return true;
        }
    }
    return false;
}

std::optional<FaultRule> FaultSet::take(const QByteArray& mnemonic)
{
    for (auto it = m_rules.begin(); it != m_rules.end(); ++it) {
        // An empty or "*" mnemonic matches any command, and a MemoryBusy rule is passed over for
        // anything but "LB". A rule that is still skipping uses up one skip and lets later rules
        // try the same command.
        const bool matches = it->mnemonic.isEmpty() || it->mnemonic == "*" || it->mnemonic == mnemonic;
        // The busy answer belongs to the guard command only.
        if (!matches || (it->kind == FaultKind::MemoryBusy && mnemonic != "LB"))
            continue;
        if (it->skip > 0) {
            --it->skip;
            continue;
        }
        // The rule is copied before erase, which invalidates it. A count of 0 or less never runs
        // down, so such a rule stays. For example, skip=2 count=1 lets two matching commands
        // through, applies to the third and is then removed.
        FaultRule rule = *it;
        if (it->count > 0 && --it->count == 0)
            m_rules.erase(it);
        return rule;
    }
    return std::nullopt;
}

QByteArray unescapeText(const QString& text)
{
    const QByteArray in = text.toLatin1();
    QByteArray out;
    for (qsizetype i = 0; i < in.size(); ++i) {
        // A lone trailing backslash is kept as it is.
        if (in[i] != '\\' || i + 1 >= in.size()) {
            out.append(in[i]);
            continue;
        }
        // c is the escaped character; any character not listed below, such as a second backslash,
        // is kept literally, so "\\" yields one backslash.
        const char c = in[++i];
        if (c == 'r')
            out.append('\r');
        else if (c == 'n')
            out.append('\n');
        else if (c == 'x' && i + 2 < in.size()) {
            // This needs two characters after the x: "\x0d" gives byte 13, while a shorter tail
            // leaves the x as a literal.
            out.append(char(in.mid(i + 1, 2).toInt(nullptr, 16)));
            i += 2;
        } else
            out.append(c);
    }
    return out;
}

bool parseFaultRule(const QString& line, FaultRule& rule, QString* error)
{
    // Everything from "text=" onwards is the text, so spaces inside it survive the word split
    // below.
    const qsizetype textAt = line.indexOf(QLatin1String("text="));
    const QString head = textAt < 0 ? line : line.left(textAt);
    QStringList words = head.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The rule is reset first, so a failed parse leaves the defaults plus whatever was set before
    // the failing word.
    rule = FaultRule{};
    if (words.isEmpty() || !faultFromName(words.takeFirst(), rule.kind)) {
        if (error)
            *error = QStringLiteral("unknown fault: %1").arg(line);
        return false;
    }
    if (textAt >= 0)
        rule.text = unescapeText(line.mid(textAt + 5));
    for (const QString& w : std::as_const(words)) {
        const qsizetype eq = w.indexOf(QLatin1Char('='));
        if (eq < 0) {
            // A bare word is the mnemonic; if several appear, the last one wins.
            rule.mnemonic = w.toLatin1();
            continue;
        }
        const QString key = w.left(eq);
        bool ok = false;
        // A value that is not an integer, or an unknown key, fails the whole line. For example,
        // "late-reply VR delay=200" gives LateReply on VR with delayMs 200.
        const int value = w.mid(eq + 1).toInt(&ok);
        if (ok && key == QLatin1String("count"))
            rule.count = value;
        else if (ok && key == QLatin1String("skip"))
            rule.skip = value;
        else if (ok && key == QLatin1String("delay"))
            rule.delayMs = value;
        else if (ok && key == QLatin1String("bytes"))
            rule.bytes = value;
        else {
            if (error)
                *error = QStringLiteral("bad fault option: %1").arg(w);
            return false;
        }
    }
    return true;
}

} // namespace vela::sim
