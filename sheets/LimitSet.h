#pragma once
// A named limit set for a product: the limits a batch mean must lie within, the geometry they
// apply to, an optional target and an optional warning band inside the limits.
#include <QString>
#include <optional>

namespace vela::sheets {

/// @brief Why a limit set or a limit-sets file cannot be used: an English text (the key of its
/// translation) with an optional argument for its "%1".
struct LimitProblem {
    QString key;
    QString arg;

    [[nodiscard]] bool isNull() const { return key.isEmpty(); }
    [[nodiscard]] QString text() const { return arg.isNull() ? key : key.arg(arg); }
};

/// The geometry of an opacity limit set; the others name a measuring angle ("60 °").
inline const QString kOpacityGeometry = QStringLiteral("Opacity");

/// @brief One named limit set.
struct LimitSet {
    QString name;
    QString geometry = QStringLiteral("60 \u00B0");
    double lower = 0;
    double upper = 0;
    std::optional<double> target;
    /// Batches that pass but whose mean lies within this distance of a limit are warned of.
    std::optional<double> warningBand;

    [[nodiscard]] bool isOpacity() const { return geometry == kOpacityGeometry; }
    /// The inner edges of the warning band (only with a band).
    [[nodiscard]] double warnBelow() const { return lower + warningBand.value_or(0); }
    [[nodiscard]] double warnAbove() const { return upper - warningBand.value_or(0); }
    bool operator==(const LimitSet&) const = default;
};

/// The reason a set cannot be kept; a null problem when it can.
[[nodiscard]] LimitProblem validateLimitSet(const LimitSet& set);

} // namespace vela::sheets
