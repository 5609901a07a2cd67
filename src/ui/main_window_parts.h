// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window's source files share: the design's measures, the item roles of the
// file list and the string-table texts as Qt strings. Internal to the main window.
#pragma once

#include <QColor>
#include <QKeySequence>
#include <QString>
#include <Qt>

#include "base/string_table.h"

namespace valdix::main_window {

// The file list keeps each path beside the text it shows.
inline constexpr int kPathRole = Qt::UserRole + 1;
// The entry marked as the blank run of the system suitability.
inline constexpr int kBlankRole = Qt::UserRole + 2;
// The entry marked as the detector's zero-signal record, whatever its format says.
inline constexpr int kDetectorRole = Qt::UserRole + 3;

inline constexpr int kOuterWidth = 1000;
inline constexpr int kDesignHeight = 511;  // client height of the design
inline constexpr int kMinOuterWidth = 800;
inline constexpr int kMinOuterHeight = 540;
inline constexpr int kToolTipDelayMs = 400;
inline constexpr int kFileItemHeight = 16;
// The narrowest the file list becomes when the results need its width.
inline constexpr int kMinFileListWidth = 240;
// Between the lower verdict and the lower edge of its frame, underline and descenders included.
inline constexpr int kVerdictFrameGap = 8;
// How long notes stay: a hint, and the offer to undo a clear.
inline constexpr int kNoteMs = 6000;
// A warning about the results stays longer than a note about what just happened.
inline constexpr int kFlatNoteMs = 20000;
inline constexpr int kUndoNoteMs = 10000;
inline const QColor kMediumGrey(0xA0, 0xA0, 0xA4);

// The keys of the toolbar commands, shown in their tooltips; and of the file list's moves.
// Functions: the platform's standard keys are known only once the application exists.
inline QKeySequence SelectKeys() { return QKeySequence::Open; }
inline QKeySequence CalculateKeys() { return QKeySequence(Qt::Key_F9); }
inline QKeySequence PrintKeys() { return QKeySequence::Print; }
inline QKeySequence ClearKeys() { return QKeySequence(Qt::Key_Delete); }
inline QKeySequence QuitKeys() { return QKeySequence(Qt::CTRL | Qt::Key_Q); }
inline QKeySequence MoveUpKeys() { return QKeySequence(Qt::ALT | Qt::Key_Up); }
inline QKeySequence MoveDownKeys() { return QKeySequence(Qt::ALT | Qt::Key_Down); }

inline QString S(StrId id) { return QString::fromStdString(Str(id)); }
inline QString S(StrId first, int offset) { return QString::fromStdString(Str(first, offset)); }

}  // namespace valdix::main_window
