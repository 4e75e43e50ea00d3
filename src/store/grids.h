#pragma once

#include "store/plan_store.h"

namespace store {

// What an emptied teacher grid leaves free: every hour, or only the teacher's open hours.
enum class TeacherFree { AllHours, OpenHours };

// Empties the teacher and class grids of the period's days (hours 1..16): no block and no
// key in any cell; a teacher free at every hour (or at its open hours); a class free in
// its window of the day only, with hasHours marking the days that have a window.
void ResetGrids(PlanStore& store, TeacherFree teacherFree = TeacherFree::AllHours);

// A class's available hours per week (haftaSaat, weeks from 1) and in the whole period.
void CountClassHours(PlanStore& store, int sinifPos);

} // namespace store
