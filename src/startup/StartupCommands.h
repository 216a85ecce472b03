#pragma once
// Automation commands of the start-up scenes:
//   start-loading campaign|wave N [PROGRESS]   picks mission N (0..79) or map N (0..3), sets the bar's
//                                              starting value (0 when absent) and opens "Loading", as
//                                              the lobby's battle start does
namespace mg {
class CommandTable;
}

void RegisterStartupCommands(mg::CommandTable& table);
