// How memory meets the subsystems above it without knowing them. Each
// subsystem registers the roots it holds (a routine that marks them with
// markRoot) and the routine that gives it a fresh state; the evaluator
// installs the services memory calls on: its error routines, the reports
// around a collection and the closing of an unreachable stream's file.
#pragma once

#include "memory/node.h"

namespace koral {

struct Subsystem {
  void (*markRoots)();  // marks every node the subsystem holds outside the heap
  void (*reset)();      // gives the subsystem a fresh state; memory is fresh already
};

// Registers a subsystem; declared at namespace scope in the subsystem's file:
//   const SubsystemRegistration registration{{markMyRoots, resetMyState}};
class SubsystemRegistration {
 public:
  explicit SubsystemRegistration(const Subsystem& subsystem);
};

// Marks one root and everything reachable from it; for markRoots routines.
void markRoot(Node* root);
// Runs every registered markRoots routine.
void markRegisteredRoots();

struct MemoryServices {
  // Ordinary and abort errors and fatal errors; none of them returns.
  void (*signalError)(const char* message, Node* object);
  void (*signalAbortError)(const char* message);
  void (*fatalError)(const char* message);
  // The EvalStack is full; never returns.
  void (*evalStackOverflow)();
  // Around every collection: starting and finished run while the collector
  // still refuses to collect again (allocation grows the heap instead), the
  // hook between them as ordinary code.
  void (*collectionStarting)();
  void (*collectionHook)();
  void (*collectionFinished)();
  // Closes the file of a stream the collector found unreachable.
  void (*closeFile)(int slot);
};
// Installed once, at static initialisation, by the evaluator.
class MemoryServicesInstallation {
 public:
  explicit MemoryServicesInstallation(const MemoryServices& services);
};

[[noreturn]] void memoryError(const char* message, Node* object);
[[noreturn]] void memoryAbortError(const char* message);
[[noreturn]] void memoryFatalError(const char* message);
void notifyCollectionStarting();
void runCollectionHook();
void notifyCollectionFinished();
void closeUnreachableFile(int slot);

// A fresh interpreter: a new heap, then every subsystem's reset.
void resetInterpreterState();
// Every registered subsystem's reset, after the heap was made anew.
void resetSubsystems();

}  // namespace koral
