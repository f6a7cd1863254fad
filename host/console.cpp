// The console: line input from the host, character output to it with TAB
// expansion, the transcript copy, the status text and the clocks.
#include "host/console.h"

#include <chrono>
#include <cstdio>

#include "eval/host_requests.h"
#include "host/host.h"
#include "io/streams.h"

namespace koral {

Host* host = nullptr;
long runTimeBase = 0;

namespace {

const auto programStart = std::chrono::steady_clock::now();

char lineBuffer[CONSOLE_LINE_LIMIT + 2];
int lineLength = 0;
int linePos = 0;
int outputColumn = 0;

// Transcript write failures are not reported.
FILE* transcriptFile() { return transcriptSlot < 0 ? nullptr : fileTable[transcriptSlot].file; }

// Takes the next line of at most CONSOLE_LINE_LIMIT characters from the host;
// false at end of input. A request pending when the wait begins, or arriving
// during it, is performed here, before the wait goes on.
bool fetchLine() {
  int n = 0;
  int c = 0;
  while (n < CONSOLE_LINE_LIMIT && c != '\n') {
    c = n == 0 && requestPending() ? HOST_REQUEST_WAITING
        : host                     ? host->readChar()
                                   : HOST_END_OF_INPUT;
    if (c == HOST_END_OF_INPUT) break;
    if (c == HOST_REQUEST_WAITING) {
      if (n > 0) break;  // the characters taken so far are the line
      serviceHostRequests();
      continue;
    }
    lineBuffer[n++] = char(c);
  }
  if (n == 0) return false;
  lineBuffer[n] = 0;
  lineLength = n;
  linePos = 0;
  outputColumn = 0;
  if (FILE* t = transcriptFile()) fwrite(lineBuffer, 1, size_t(n), t);
  return true;
}

}  // namespace

void consoleStartup(const char* banner) {
  // Floating-point traps stay disabled (the default), so invalid operations and
  // overflows give NaNs and infinities.
  runTimeBase = clockMillis();
  while (*banner) consoleWriteRaw(static_cast<unsigned char>(*banner++));
  consoleWriteRaw('\n');
  lineLength = linePos = 0;
  outputColumn = 0;
  initFileTable();
}

int consoleReadChar() {
  if (linePos >= lineLength && !fetchLine()) return -1;
  return static_cast<unsigned char>(lineBuffer[linePos++]);
}

void consoleWriteChar(int c) {
  if (host) host->pumpMessages();
  if (c == '\t') {
    do {
      consoleWriteRaw(' ');
    } while (++outputColumn % 8 != 0);
  } else {
    consoleWriteRaw(c);
    outputColumn = c == '\n' ? 0 : outputColumn + 1;
  }
  if (FILE* t = transcriptFile()) putc(c, t);
}

void consoleWriteRaw(int c) {
  if (host) host->writeChar(c);
}

void consoleFlush() {
  if (host) host->flush();
}

void consoleDiscardInput() {
  consoleFlush();
  if (host) host->discardInput();
  lineLength = linePos = 0;
}

void consoleNewLine() {
  consoleDiscardInput();
  consoleWriteChar('\n');
}

int consoleColumn() { return outputColumn; }

int consoleGetKey() {
  for (;;) {
    int key = requestPending() ? HOST_REQUEST_WAITING : host ? host->getKey() : HOST_END_OF_INPUT;
    if (key != HOST_REQUEST_WAITING) return key;
    serviceHostRequests();
  }
}

void updateStatus() {
  if (!host) return;
  char text[160];
  StatusSnapshot s = statusSnapshot();
  snprintf(text, sizeof text,
           "Free: %ld  Total: %ld\nGC calls: %ld  Edepth: %d\nAdepth %d  Dribble %s", s.freeNodes,
           s.totalBytes, s.collections, s.evalStackFree, s.argStackFree,
           s.dribbling ? "on_" : "off");
  host->setStatusText(text);
}

void showFatalMessage(const char* text) {
  consoleFlush();
  fprintf(stdout, "%s\n", text);
  fflush(stdout);
  if (host) host->showFatalMessage(text);
}

long clockMillis() {
  return long(std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::steady_clock::now() - programStart)
                  .count());
}

}  // namespace koral
