// The registry of subsystems and the services installed for memory.
#include "memory/registry.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "memory/memory.h"
#include "memory/protect.h"

namespace koral {

namespace {

// Construct-on-first-use: registrations run during static initialisation, in
// an order across files that is not defined.
std::vector<Subsystem>& subsystems() {
  static std::vector<Subsystem> list;
  return list;
}

// Value-initialised, so every hook stays null until a MemoryServicesInstallation copies a whole
// set over it; a later installation replaces all hooks at once.
MemoryServices& services() {
  static MemoryServices installed{};
  return installed;
}

// Last resort for the error paths: prints the message to stderr and aborts, so the [[noreturn]]
// routines end even when no service is installed or the installed one returns.
[[noreturn]] void unhandled(const char* message) {
  fprintf(stderr, "%s\n", message);
  abort();
}

}  // namespace

SubsystemRegistration::SubsystemRegistration(const Subsystem& subsystem) {
  // Roots are marked and resets run in registration order; a subsystem registered twice runs
  // twice.
  subsystems().push_back(subsystem);
}

MemoryServicesInstallation::MemoryServicesInstallation(const MemoryServices& installed) {
  services() = installed;
}

void markRegisteredRoots() {
  for (const Subsystem& s : subsystems())
    if (s.markRoots) s.markRoots();
}

void memoryError(const char* message, Node* object) {
  if (services().signalError) services().signalError(message, object);
  // Reached when no signalError is installed or it returned, which keeps memoryError from
  // returning.
  unhandled(message);
}

void memoryAbortError(const char* message) {
  if (services().signalAbortError) services().signalAbortError(message);
  unhandled(message);
}

void memoryFatalError(const char* message) {
  if (services().fatalError) services().fatalError(message);
  unhandled(message);
}

void evalStackOverflow() {
  if (services().evalStackOverflow) services().evalStackOverflow();
  unhandled("evaluation stack overflow");
}

void notifyCollectionStarting() {
  // The collection hooks and closeFile are optional: with none installed these calls do nothing.
  if (services().collectionStarting) services().collectionStarting();
}

void runCollectionHook() {
  if (services().collectionHook) services().collectionHook();
}

void notifyCollectionFinished() {
  if (services().collectionFinished) services().collectionFinished();
}

void closeUnreachableFile(int slot) {
  if (services().closeFile) services().closeFile(slot);
}

void resetSubsystems() {
  for (const Subsystem& s : subsystems())
    if (s.reset) s.reset();
}

void resetInterpreterState() {
  // The heap is made anew first, so each reset finds memory already fresh.
  initMemory();
  resetSubsystems();
}

}  // namespace koral
