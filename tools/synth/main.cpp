/*
 * Hands the arguments after argv[0] to runSynthCommand and returns its exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "synth/SynthCommand.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return beatclimb::synth::runSynthCommand(args, std::cout, std::cerr);
}
