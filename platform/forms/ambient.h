#pragma once

class QWidget;

// The host's ambient user-mode flag: a form is at run time unless it was switched to design
// mode. A control asks through its nearest ancestor that carries the flag (tests switch a host
// to design mode; the program never does).
bool isUserMode(const QWidget *control);
void setDesignMode(QWidget *host, bool designMode);
