#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

class PropertyPage;
class QLabel;
class QPushButton;

// The designer's frame around one property page: it owns the page, gives it the selected
// controls, and offers Apply while the page is changed. Tests drive it as a script: select
// controls, edit the page's fields, apply, read the outcome.
class PropertyPageFrame : public QWidget
{
    Q_OBJECT

public:
    explicit PropertyPageFrame(QWidget *parent = nullptr);

    // Takes ownership of `page` (replacing an earlier one).
    void setPage(PropertyPage *page);
    PropertyPage *page() const { return m_page; }

    // Makes `controls` the selection (first selected first) and tells the page.
    void setSelectedControls(const QList<QWidget *> &controls);

    // Applies the page: true when it went through (the page is no longer changed). On a numbered
    // error the page stays changed, the error is shown in the frame's status line and returned
    // through `errorNumber`.
    bool apply(int *errorNumber = nullptr);
    // The number of the last failed apply; nullopt after a successful one.
    std::optional<int> lastError() const { return m_lastError; }

signals:
    void Applied();

private:
    void updateApplyButton();

    QPointer<PropertyPage> m_page;
    QPushButton *m_applyButton = nullptr;
    QLabel *m_status = nullptr;
    std::optional<int> m_lastError;
};
