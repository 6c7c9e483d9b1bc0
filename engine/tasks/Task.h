#pragma once
// Awaitable tasks and timed sequences (C++20 coroutines), everything in one include.
//
//   engine::Task Blink(Renderer* r) {            // a coroutine returning engine::Task
//     for (int i = 0; i < 3; ++i) {
//       r->SetVisible(false);
//       co_await engine::Delay(0.1f);              // scaled seconds
//       r->SetVisible(true);
//       co_await engine::Delay(0.1f);
//     }
//   }
//   _blink = engine::StartSequence(*this, Blink(renderer));  // ends if the object deactivates
//   engine::RunTask(Load(), engine::DestroyToken(*this));    // ends if this is destroyed
//
// Cancellation ends a task silently (its frame is destroyed; destructors of its locals run).
// Any other exception that leaves a task is logged once as an error naming the task's owner,
// and the task ends; no exception ever leaves the task system into the frame.

#include "engine/tasks/Awaitables.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/CompletionSource.h"
#include "engine/tasks/TaskSystem.h"
#include "engine/tasks/TaskTypes.h"
#include "engine/tasks/WhenAll.h"
