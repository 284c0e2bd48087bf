// The test server program: serves the echo class.
#include "tests/platform/localserver/test_classes.h"

int main(int argc, char** argv) {
  return RunLocalServer(argc, argv, TestServerClasses());
}
