/*
 * Formats numbers and detects Arabic from the system locale, so both follow the desktop's
 * settings.
 */
#include "platform/ui/locale_text.h"

#include <cmath>

#include <QLocale>
#include <QString>

namespace zyl::platform {

std::string locale_number_text(double value, int decimals) {
  if (!std::isfinite(value)) return {};
  // A negative count is taken as 0.
  return QLocale::system().toString(value, 'f', decimals < 0 ? 0 : decimals).toStdString();
}

bool desktop_language_is_arabic() {
  return QLocale::system().language() == QLocale::Arabic;
}

}  // namespace zyl::platform
