#pragma once

#include <QString>

// The benchmark's practice: 20,000 patients with many years of acts and appointments, generated once into a cache
// folder and reused by later runs. Returns the working folder (its data folder holds the 23 files).
QString benchWorkingFolder();

// A patient of the generated practice with an ordinary record (10 examinations).
constexpr int BenchPatientCode = 4242;

// The patients with many examination dates: codes 20001, 20002 and 20003, in this order.
constexpr int BenchPatientSizes[] = {18, 500, 5000};
constexpr int BenchLargePatientFirstCode = 20001;
inline QString largePatientCode(int index) {
    return QString::number(BenchLargePatientFirstCode + index);
}

// A practice of `patients` patients and nothing else (the name search at 100,000 patients), generated once
// into its own cache folder. Returns the working folder.
QString benchPatientsWorkingFolder(int patients);

// The patient whose account holds 30,000 lines, a line a day.
constexpr int BenchLongAccountCode = 20004;
constexpr int BenchLongAccountLines = 30000;

// A whole practice of `patients` patients, its acts and appointments in the proportions of the 20,000
// patients' (20,000 gives the benchmark's own practice), generated once into its own cache folder. Returns
// the working folder.
QString benchPracticeWorkingFolder(int patients);
