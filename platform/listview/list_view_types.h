#pragma once

#include "platform/colors.h"
#include "platform/winmsg/messages.h"

#include <QPoint>
#include <QString>

#include <optional>

class QWidget;

// The list view's numbers as its users know them: item states, view modes, hit-test flags,
// notification codes and the records a notification carries.

// Item state bits; the state image (0 none, 1 unchecked, 2 checked) sits from bit 12 up.
inline constexpr quint32 LVIS_FOCUSED = 0x0001;
inline constexpr quint32 LVIS_SELECTED = 0x0002;
inline constexpr quint32 LVIS_CUT = 0x0004;
inline constexpr quint32 LVIS_STATEIMAGEMASK = 0xF000;
constexpr quint32 stateImageBits(int image)
{
    return static_cast<quint32>(image) << 12;
}

// GetNextItem flags.
inline constexpr quint32 LVNI_FOCUSED = 0x0001;
inline constexpr quint32 LVNI_SELECTED = 0x0002;
inline constexpr quint32 LVNI_CUT = 0x0004;

// FindItem flags: whole text (not case-sensitive), with LVFI_PARTIAL the beginning of the text,
// with LVFI_WRAP round to the top after the last item.
inline constexpr quint32 LVFI_STRING = 0x0002;
inline constexpr quint32 LVFI_PARTIAL = 0x0008;
inline constexpr quint32 LVFI_WRAP = 0x0020;

// Hit-test flags.
inline constexpr quint32 LVHT_NOWHERE = 0x0001;
inline constexpr quint32 LVHT_ONITEMICON = 0x0002;
inline constexpr quint32 LVHT_ONITEMLABEL = 0x0004;
inline constexpr quint32 LVHT_ONITEMSTATEICON = 0x0008;
inline constexpr quint32 LVHT_ONITEM = 0x000E;

enum class ListViewMode { Icon = 0, Report = 1, SmallIcon = 2, List = 3 };

// Column alignment as the header keeps it.
inline constexpr int LVCFMT_LEFT = 0;
inline constexpr int LVCFMT_RIGHT = 1;
inline constexpr int LVCFMT_CENTER = 2;

// Notification codes.
inline constexpr int NM_CLICK = -2;
inline constexpr int NM_DBLCLK = -3;
inline constexpr int NM_RCLICK = -5;
inline constexpr int NM_RDBLCLK = -6;
inline constexpr int NM_CUSTOMDRAW = -12;
inline constexpr int LVN_ITEMCHANGED = -101;
inline constexpr int LVN_BEGINLABELEDIT = -105;
inline constexpr int LVN_ENDLABELEDIT = -106;
inline constexpr int HDN_ITEMCHANGING = -300;
inline constexpr int HDN_ITEMCLICK = -302;

// Custom-draw stages and answers.
inline constexpr quint32 CDDS_PREPAINT = 0x00001;
inline constexpr quint32 CDDS_ITEM = 0x10000;
inline constexpr quint32 CDDS_SUBITEM = 0x20000;
inline constexpr quint32 CDDS_ITEMPREPAINT = CDDS_ITEM | CDDS_PREPAINT;
inline constexpr LResult CDRF_DODEFAULT = 0x00;
inline constexpr LResult CDRF_NOTIFYITEMDRAW = 0x20;
inline constexpr LResult CDRF_NOTIFYSUBITEMDRAW = 0x20;
// The text colours of a custom-draw record that leave the list view's own colours in place.
inline constexpr OleColor CLR_DEFAULT = 0xFF000000u;
inline constexpr OleColor CLR_NONE = 0xFFFFFFFFu;

// The head of every notification: the window that sends it and the code. A notification is
// WM_NOTIFY sent to the window's parent with the record's address in lParam; the parent's
// answer is the message's result.
struct NmHdr
{
    QWidget *from = nullptr;
    int code = 0;
};

// LVN_ITEMCHANGED: one item's state before and after a change.
struct NmListView
{
    NmHdr hdr;
    int item = -1;
    int subItem = 0;
    quint32 newState = 0;
    quint32 oldState = 0;
    quint32 changed = 0;
};

// NM_CLICK, NM_RCLICK, NM_DBLCLK, NM_RDBLCLK: the point in the list view's client coordinates.
struct NmItemActivate
{
    NmHdr hdr;
    int item = -1;
    int subItem = 0;
    QPoint point;
};

// LVN_BEGINLABELEDIT and LVN_ENDLABELEDIT: the item and, at the end of an edit that was not
// cancelled, the new text.
struct NmLvDispInfo
{
    NmHdr hdr;
    int item = -1;
    std::optional<QString> text;
};

// NM_CUSTOMDRAW: the stage, the item and sub-item being drawn and the colours the parent may set.
struct NmLvCustomDraw
{
    NmHdr hdr;
    quint32 drawStage = 0;
    int itemSpec = 0;
    int subItem = 0;
    OleColor clrText = CLR_DEFAULT;
    OleColor clrTextBk = CLR_DEFAULT;
};

// Header notifications: the column concerned; HDN_ITEMCHANGING carries the width asked for.
struct NmHeader
{
    NmHdr hdr;
    int item = -1;
    int width = 0;
};

// The notification record behind a WM_NOTIFY's lParam.
template<class Record>
const Record *notifyRecord(LParam lParam)
{
    return reinterpret_cast<const Record *>(lParam);
}
template<class Record>
Record *mutableNotifyRecord(LParam lParam)
{
    return reinterpret_cast<Record *>(lParam);
}
