#pragma once

#include <QString>
#include <cstdint>

// Fills a host database folder with realistic generated data: the same seed gives the same data.
struct DemoOptions {
    QString folder;
    int movements = 2000;  // money movements of all kinds, roughly
    uint64_t seed = 1;
    int year = 2024;
};

void generateDemoDatabase(const DemoOptions& options);
