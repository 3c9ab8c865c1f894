#pragma once

// The reference servers live in server/ (a library that arclane links as well).
#include "server/ContentServer.h"
