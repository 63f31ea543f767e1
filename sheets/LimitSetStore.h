#pragma once
// The lab's limit sets, kept in one file in the per-user settings folder. A file that is not
// what this program writes is reported and never overwritten.
#include "sheets/LimitSet.h"

#include <QList>
#include <QString>

namespace vela::sheets {

/// @brief The limit-sets file: read, validate, write atomically.
class LimitSetStore {
public:
    /// The file in the per-user settings folder.
    explicit LimitSetStore(QString path = defaultPath());

    [[nodiscard]] static QString defaultPath();
    [[nodiscard]] const QString& path() const { return m_path; }

    /// Reads the file; a missing file is an empty list. False with *problem set for a file
    /// that cannot be read or holds anything but valid limit sets (sets() is then empty).
    bool load(LimitProblem* problem = nullptr);
    [[nodiscard]] const QList<LimitSet>& sets() const { return m_sets; }
    /// The set of that name (any case), or null.
    [[nodiscard]] const LimitSet* find(const QString& name) const;

    /// Validates every set and writes them. Nothing is written when a set is invalid, two
    /// share a name, or the file on disk is damaged (the operator repairs or removes it).
    bool save(const QList<LimitSet>& sets, LimitProblem* problem = nullptr);

    /// The first problem of a list of sets (each valid, names unique), or a null problem.
    [[nodiscard]] static LimitProblem validateAll(const QList<LimitSet>& sets);

private:
    QString m_path;
    QList<LimitSet> m_sets;
};

} // namespace vela::sheets
