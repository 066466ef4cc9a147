// celwright-batch: the editor's commands from the command line (info, new, import, export, movie,
// palette, resize), run through the same io functions the editor's commands call.

#include "batch/BatchSupport.h"
#include "batch/Commands.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <string_view>

namespace {

constexpr const char* kProgram = "celwright-batch";

void PrintHelp() {
  std::printf("Usage: %s COMMAND ARGUMENTS...\n       %s --help | --version\n"
              "       %s COMMAND --help\n\nCommands:\n",
              kProgram, kProgram, kProgram);
  for (const TCommand& command : Commands()) {
    const std::string_view help = command.Help;
    // "%.*s" with the offset of the first newline prints only each Help's usage line.
    std::printf("  %.*s\n", static_cast<int>(help.find('\n')), help.data());
  }
  std::printf("\nExit status: 0 done, 1 an input cannot be read or is refused, 2 a usage error,\n"
              "3 an output cannot be written. Every file is replaced whole or not at all.\n");
}

// "file: reason" lines, the first one after the program's name.
void PrintMessage(const std::string& message) {
  if (!message.empty()) std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str());
}

int Run(const TCommandArgs& args) {
  // No arguments at all is a usage error of the program itself, ending with exit code 2.
  if (args.empty()) UsageError("", "no command given");
  const std::string& name = args[0];
  // --help and --version count only as the first argument.
  if (name == "--help") {
    PrintHelp();
    return kExitDone;
  }
  if (name == "--version") {
    std::printf("%s %s\n", kProgram, CELWRIGHT_VERSION);
    return kExitDone;
  }
  const auto& commands = Commands();
  const auto command = std::find_if(commands.begin(), commands.end(),
                                    [&](const TCommand& c) { return name == c.Name; });
  if (command == commands.end()) UsageError("", "unknown command '" + name + "'");
  const TCommandArgs rest(args.begin() + 1, args.end());
  // Only words before "--" count, so in "export -- --help" the "--help" reaches the command as a
  // positional.
  const auto end = std::find(rest.begin(), rest.end(), "--");
  // Help is looked for before the command runs, so "--help" prints usage and exits 0 even beside
  // wrong arguments.
  if (std::find(rest.begin(), end, "--help") != end) {
    std::printf("Usage: %s %s\n", kProgram, command->Help);
    return kExitDone;
  }
  command->Run(rest);
  return kExitDone;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    // argv + 1 skips the program's own name.
    return Run(TCommandArgs(argv + 1, argv + argc));
  } catch (const TBatchExit& exit) {
    // A TBatchExit with an empty message ends silently with its code.
    PrintMessage(exit.Message);
    return exit.Code;
  } catch (const std::bad_alloc&) {
    // Running out of memory ends with exit code 1.
    PrintMessage("there is not enough memory");
    return kExitRefused;
  }
}
