#pragma once
#include "core/MenuKeys.h"

// The names of the disc root's files and of the menu file's keys, under the name the programs use.
namespace menu {
using namespace core::keys;
}
