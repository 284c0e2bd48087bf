// A comma locale made with localedef for the tests.
#include "tests/common/comma_locale.h"

#include <stdlib.h>

#include <clocale>
#include <cstdlib>
#include <string>

// Builds the locale with localedef in the object's own folder, points LOCPATH there and switches
// LC_NUMERIC; a failed build shows when setlocale finds no locale, leaving active_ false, and the
// destructor returns to C and clears LOCPATH.
ScopedCommaNumbers::ScopedCommaNumbers() {
  const std::string source = folder_.File("comma_source");
  WriteTextFile(source, "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \".\"\nEND LC_NUMERIC\n");
  const std::string make = "localedef -c -i '" + source + "' -f ANSI_X3.4-1968 '" +
                           folder_.File("comma") + "' >/dev/null 2>&1";
  if (std::system(make.c_str()) == -1) return;
  setenv("LOCPATH", folder_.Path().c_str(), 1);
  active_ = std::setlocale(LC_NUMERIC, "comma") != nullptr;
}

ScopedCommaNumbers::~ScopedCommaNumbers() {
  std::setlocale(LC_NUMERIC, "C");
  unsetenv("LOCPATH");
}
