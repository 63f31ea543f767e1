#pragma once
// One window's view of a document: the workbook control filling the window, attached to the
// document's workbook.
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace vela::workbook {
class TGxBookProxy;
}

namespace vela::designer {

class CTBLXDoc;

/// @brief The view: hosts the workbook control (object name "GxBook") over the document.
class CTBLXView : public QWidget {
    Q_OBJECT
public:
    explicit CTBLXView(CTBLXDoc* doc, QWidget* parent = nullptr);
    ~CTBLXView() override;

    [[nodiscard]] CTBLXDoc* document() const { return m_doc; }
    [[nodiscard]] workbook::TGxBookProxy* control() const { return m_book; }
    /// Attaches the control to the document's workbook; false (with the reason) on failure.
    bool initialUpdate(QString* error);
    [[nodiscard]] bool isInitialised() const { return m_initialised; }

    /// Format texts behind the number-format menu items shown last.
    QStringList& numberFormatSlots() { return m_formatSlots; }

Q_SIGNALS:
    /// Right click on the control at a global position.
    void contextMenuRequested(const QPoint& globalPos);
    /// Esc typed in the view.
    void escapePressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<CTBLXDoc> m_doc;
    workbook::TGxBookProxy* m_book = nullptr;
    QStringList m_formatSlots;
    bool m_initialised = false;
};

} // namespace vela::designer
