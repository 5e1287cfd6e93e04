#pragma once
// What the table windows share with the selection window they open from: its font, the
// glyphs of their buttons, centring, and the file dialogs for ".tbl" files.

#include <QFont>
#include <QIcon>
#include <QString>

class QWidget;
class QPushButton;

// The sans-serif type of the selection window.
QFont TableFormFont();

// A button glyph ("BBCOK", "ARROWUP", ...) with its greyed form for a disabled button.
QIcon TableGlyphIcon(const QString& name);

// A push button with a glyph before its caption, in the look of the program's dialogs.
QPushButton* MakeGlyphButton(QWidget* parent, const QString& caption, const QString& glyph);

// Centres window over owner (over the screen without one).
void CentreOnOwner(QWidget* window, const QWidget* owner);

// The table save and open dialogs ("Таблицы (*.tbl)", extension "tbl"): the chosen path, or
// an empty text when the user cancelled.
QString AskSaveTableName(QWidget* parent);
QString AskOpenTableName(QWidget* parent);
