// The one output of the program: "Zud-NET.APP" in the current directory.
#pragma once

// Writes the application file from the record; on a failure the run ends in the error stop.
void WriteApplicationFile();
