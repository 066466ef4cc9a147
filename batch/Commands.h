#pragma once
// The commands of the batch program, one table row each: its name, its help text and the
// function that runs it over the arguments after the name. A command ends with a TBatchExit
// when it fails, and returns normally when it is done.

#include <string>
#include <vector>

using TCommandArgs = std::vector<std::string>;

struct TCommand {
  const char* Name;
  const char* Help;  // usage lines first, then what it does
  void (*Run)(const TCommandArgs& args);
};

void RunInfo(const TCommandArgs& args);
void RunNew(const TCommandArgs& args);
void RunImport(const TCommandArgs& args);
void RunExport(const TCommandArgs& args);
void RunMovie(const TCommandArgs& args);
void RunPalette(const TCommandArgs& args);
void RunResize(const TCommandArgs& args);

// Every command, in the order the program's help lists them.
const std::vector<TCommand>& Commands();
