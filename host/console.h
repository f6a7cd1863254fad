// The console: whole lines of at most 254 characters from the host, character
// output with TAB expansion, and the copy of both to the transcript.
#pragma once

namespace koral {

constexpr int CONSOLE_LINE_LIMIT = 254;

void consoleStartup(const char* banner);
int consoleReadChar();
void consoleWriteChar(int c);
void consoleWriteRaw(int c);
void consoleFlush();
void consoleDiscardInput();
void consoleNewLine();
// One key from the host, waiting for it; -1 at end of input.
int consoleGetKey();
int consoleColumn();
void updateStatus();
void showFatalMessage(const char* text);

// Milliseconds since the program started.
long clockMillis();
extern long runTimeBase;

}  // namespace koral
