#pragma once
// What each build target of the tree includes, checked against what it links: a module may use
// the headers of the modules it links and of the Qt modules those bring, nothing else.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace vela::test {

/// One library or program as CMake knows it.
struct BuildTarget {
    QString name;
    QString dir;          ///< its source folder
    QStringList sources;  ///< absolute paths
    QStringList links;    ///< names as given to target_link_libraries
};

/// @brief Reads the manifest the build writes ("target", "dir", "source", "link" lines).
[[nodiscard]] QList<BuildTarget> parseTargetManifest(const QString& text);

/// @brief The include graph of a tree and its layering rule.
class IncludeGraph {
public:
    /// root: the source tree; qtIncludeRoot: the folder holding QtCore/, QtWidgets/ ...
    IncludeGraph(QList<BuildTarget> targets, QString root, QString qtIncludeRoot);

    /// @brief Every include that breaks the rule, as "file: includes X, which T does not link".
    [[nodiscard]] QStringList violations() const;

    /// The target a file of the tree belongs to (empty when none).
    [[nodiscard]] QString ownerOf(const QString& absolutePath) const;
    /// Every target and Qt module (as "Qt6::Name") that target reaches through its links.
    [[nodiscard]] QSet<QString> reach(const QString& target) const;

private:
    void assignHeaders();
    [[nodiscard]] QString qtModuleOf(const QString& header) const;
    void checkFile(const QString& target, const QString& file, QStringList& out) const;

    QList<BuildTarget> m_targets;
    QString m_root;
    QString m_qtRoot;
    QHash<QString, QString> m_owner;             // absolute file -> target
    QHash<QString, QStringList> m_files;         // target -> its files (sources and headers)
    QHash<QString, QStringList> m_links;         // target -> direct links
};

} // namespace vela::test
