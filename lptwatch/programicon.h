#pragma once
#include <QIcon>

// lptwatch's icon: the 25-pin port connector, its data pins lit.
QIcon lptwatchIcon();
