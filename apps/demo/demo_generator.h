#pragma once

#include <QString>
#include <cstdint>

// Fills a host database with realistic generated data: the same seed gives the same data. The
// database is a SQLite folder, or a PostgreSQL database on a server when `server` is given.
struct DemoOptions {
    QString folder;
    QString server;  // HOST[:PORT]/DATABASE of a PostgreSQL server
    QString user, password;
    int movements = 2000;  // money movements of all kinds, roughly
    uint64_t seed = 1;
    int year = 2024;
};

void generateDemoDatabase(const DemoOptions& options);

// Every host table on a PostgreSQL database, no rows; a database that has them keeps its rows.
void createEmptyPostgresDatabase(const DemoOptions& options);
