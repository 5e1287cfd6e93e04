#pragma once
// Text at the file boundary: every file of the program stores Windows-1251 bytes, and
// names sit in fixed-width "short string" fields (a length byte, then the bytes).

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Windows-1251 bytes of text; a character the code page lacks becomes '?'.
QByteArray ToWindows1251(const QString& text);
QString FromWindows1251(QByteArrayView bytes);

// Writes text into a field of 1 + maxLength bytes at field: the length byte, then the text
// cut to maxLength bytes, then zero bytes up to the end of the field.
void WriteShortString(char* field, int maxLength, const QString& text);

// Reads a field of 1 + maxLength bytes. A length byte above maxLength is taken as
// maxLength, so a damaged field never reaches past its own end.
QString ReadShortString(const char* field, int maxLength);

// The text as it will come back from a field of maxLength characters.
QString CutToShortString(const QString& text, int maxLength);
