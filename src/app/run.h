// The program's run: start-up, the introduction, the form, and the end.
#pragma once

[[noreturn]] void RunProgram();
