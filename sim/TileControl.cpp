/*
 * Turns tile and saturate settings into per-channel state, from control lines or from scenario
 * keys. parseTiles maps ANGLE=GLOSS pairs onto a three-slot array where NaN marks a channel to
 * leave alone, and placeTiles copies the other slots into the channels' tile gloss. The control
 * path goes through VelaSim::withState, and the scenario path writes a state directly.
 * channelOfAngle maps angle words to channels for both paths.
 */
#include "TileControl.h"

#include "sim/VelaSim.h"

#include <QJsonArray>

namespace vela::sim {
namespace {

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

/// Parses "ANGLE=GLOSS" pairs into per-channel gloss values (NaN: unchanged).
bool parseTiles(const QStringList& pairs, std::array<double, 3>& gloss, QString* error)
{
    // Pairs apply in order, so "all=50 85=90" gives 50, 50, 90 while "85=90 all=50" gives 50
    // everywhere.
    gloss.fill(qQNaN());
    for (const QString& pair : pairs) {
        const QStringList kv = pair.split(QLatin1Char('='));
        bool ok = false;
        const double value = kv.value(1).toDouble(&ok);
        // Exactly one '=' and a numeric value are required, so "60=1=2" and "60=x" fail. Because
        // every pair is checked before placeTiles runs, a bad pair leaves the state unchanged.
        if (kv.size() != 2 || !ok)
            return fail(error, QStringLiteral("tile ANGLE=GLOSS ...: %1").arg(pair));
        if (kv[0] == QLatin1String("all")) {
            gloss.fill(value);
            continue;
        }
        int channel = 0;
        if (!channelOfAngle(kv[0], channel))
            return fail(error, QStringLiteral("unknown angle: %1").arg(kv[0]));
        gloss[size_t(channel)] = value;
    }
    return true;
}

void placeTiles(InstrumentState& s, const std::array<double, 3>& gloss)
{
    for (size_t i = 0; i < 3; ++i)
        if (!qIsNaN(gloss[i]))
            s.channels[i].tileGloss = gloss[i];
}

} // namespace

bool channelOfAngle(const QString& word, int& channel)
{
    // Angles 45 and 60 in all their spellings share channel 1. On an unknown word, channel is left
    // as it was.
    if (word == QLatin1String("20"))
        channel = 0;
    else if (word == QLatin1String("60") || word == QLatin1String("45") || word == QLatin1String("45-0")
             || word == QLatin1String("45/0") || word == QLatin1String("45_0"))
        channel = 1;
    else if (word == QLatin1String("85"))
        channel = 2;
    else
        return false;
    return true;
}

bool applyTileControl(VelaSim& sim, const QStringList& w, bool* handled, QString* error)
{
    *handled = true;
    if (w.value(0) == QLatin1String("tile")) {
        std::array<double, 3> gloss{};
        if (w.size() < 2 || !parseTiles(w.mid(1), gloss, error))
            return error && !error->isEmpty() ? false : fail(error, QStringLiteral("tile ANGLE=GLOSS ..."));
        sim.withState([&](InstrumentState& s) { placeTiles(s, gloss); });
        return true;
    }
    if (w.value(0) == QLatin1String("saturate")) {
        int channel = 0;
        const QString state = w.value(2);
        if (!channelOfAngle(w.value(1), channel) || (state != QLatin1String("on") && state != QLatin1String("off")))
            return fail(error, QStringLiteral("saturate ANGLE on|off"));
        const bool on = state == QLatin1String("on");
        // The lambda captures channel and on by value; only the channel's saturated flag changes.
        sim.withState([=](InstrumentState& s) { s.channels[size_t(channel)].saturated = on; });
        return true;
    }
    *handled = false;
    return false;
}

bool applyTileScenario(InstrumentState& s, const QJsonObject& o, QString* error)
{
    const QJsonObject tiles = o.value(QLatin1String("tiles")).toObject();
    QStringList pairs;
    // A missing "tiles" key reads as an empty object and changes no tile.
    for (auto it = tiles.begin(); it != tiles.end(); ++it)
        pairs << it.key() + QLatin1Char('=') + QString::number(it.value().toDouble());
    std::array<double, 3> gloss{};
    if (!parseTiles(pairs, gloss, error))
        return false;
    placeTiles(s, gloss);
    // Scenario entries can only switch saturation on. An entry that is not a known angle string
    // fails as an unknown angle.
    for (const QJsonValue v : o.value(QLatin1String("saturate")).toArray()) {
        int channel = 0;
        if (!channelOfAngle(v.toString(), channel))
            return fail(error, QStringLiteral("unknown angle: %1").arg(v.toString()));
        s.channels[size_t(channel)].saturated = true;
    }
    return true;
}

} // namespace vela::sim
