#pragma once

#include <QString>

namespace pelapad::document {

QString closeQuestionText();
// ".." and the last 19 characters of the caption's file name (the part after its last folder
// separator; the whole caption when it has none).
QString closeQuestionTitle(const QString &caption);

} // namespace pelapad::document
