#pragma once

#include "platform/dialogs/dialogs.h"

// The production dialogs on Qt widgets. File dialogs are always Qt's own widget dialog (not the
// desktop portal), so title, start folder and filters behave the same on every desktop.
class QtDialogs : public Dialogs
{
public:
    MessageAnswer message(const MessageRequest &request) override;
    std::optional<QString> file(const FileDialogRequest &request) override;
    std::optional<QColor> color(const ColorDialogRequest &request) override;
    std::optional<QFont> font(const FontDialogRequest &request) override;
    QList<QColor> customColors() const override { return m_customColors; }

private:
    QList<QColor> m_customColors;
};
