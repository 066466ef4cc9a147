#pragma once
// The folder that holds the settings store of this test program (TestSettingsStore.cpp).

#include <QString>

QString TestStoreFolder();
