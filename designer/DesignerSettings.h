#pragma once
// The designer's settings: organisation "Vela", application "Tabulon", everything under the
// profile "Designer/MDI". A value of the wrong type or size is ignored.
#include <QByteArray>
#include <QRect>
#include <QStringList>
#include <optional>

namespace vela::designer {

/// @brief Reads and writes the designer's settings (QSettings of the user).
class DesignerSettings {
public:
    /// @brief The main window's placement.
    struct Placement {
        std::optional<QRect> parentRect;  ///< normal-state rectangle
        bool parentMaximize = false;
        bool childMaximize = false;
    };
    [[nodiscard]] Placement placement() const;
    void setPlacement(const Placement& p);
    [[nodiscard]] QByteArray barState() const;
    void setBarState(const QByteArray& state);
    [[nodiscard]] QStringList recentFiles() const;
    void setRecentFiles(const QStringList& files);

    static constexpr const char* kOrganisation = "Vela";
    static constexpr const char* kApplication = "Tabulon";
    static constexpr const char* kProfile = "Designer/MDI";
};

} // namespace vela::designer
