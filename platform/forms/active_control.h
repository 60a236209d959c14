#pragma once

class QWidget;

// The control a form has made active: the one its container routes keys to while a child
// window of the control holds the focus (in-place activation). The form keeps a guarded
// pointer, so a control that ends while active leaves none behind.

// Makes `control` the active control of the form (top-level window) it is on; making it
// active again changes nothing.
void setActiveControl(QWidget *control);
// The active control of the form `form` is on; null when none or when it has ended.
QWidget *activeControl(const QWidget *form);
// Withdraws `control` when it is its form's active control.
void withdrawActiveControl(QWidget *control);
