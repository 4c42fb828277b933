// The program's entry point: everything lives in the shell (APP_Main.h).
#include "APP_Main.h"

int main(int argc, char** argv) { return APP_Main(argc, const_cast<const char**>(argv)); }
