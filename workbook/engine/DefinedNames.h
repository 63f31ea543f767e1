#pragma once
// Names that stand for a range of a sheet ("Limits" for Sheet1!$B$2:$B$9). A formula that uses a
// name reads the range it stood for when the formula was entered; the names are kept in files.
#include "workbook/engine/Range.h"

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

namespace vela::workbook {

/// @brief One defined name: its spelling, the stable id of its sheet and its range.
struct DefinedName {
    QString name;
    int sheetId = 0;
    Range range;
    friend bool operator==(const DefinedName&, const DefinedName&) = default;
};

/// @brief The defined names of a workbook, found without regard to case.
class DefinedNames {
public:
    /// Why a name cannot be used (empty when it can): it must start with a letter or "_", hold
    /// only letters, digits, "_" and ".", and must not read as a cell reference ("A1", "AB12",
    /// "R1C1") or a logical value.
    [[nodiscard]] static QString checkName(const QString& name);

    /// Adds or replaces a name; returns the reason when the name is refused.
    QString define(const QString& name, int sheetId, const Range& range);
    bool remove(const QString& name);
    [[nodiscard]] std::optional<DefinedName> find(const QString& name) const;
    [[nodiscard]] QList<DefinedName> all() const { return m_names.values(); }
    [[nodiscard]] bool isEmpty() const { return m_names.isEmpty(); }
    void clear() { m_names.clear(); }
    friend bool operator==(const DefinedNames&, const DefinedNames&) = default;

private:
    QMap<QString, DefinedName> m_names;  // upper-case name -> name
};

} // namespace vela::workbook
