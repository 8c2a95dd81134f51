// The main of every benchmark binary that has none of its own.
#include "bench/checked_run.h"

int main(int argc, char** argv) { return checked_run::Main(argc, argv); }
