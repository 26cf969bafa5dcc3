#pragma once
// Data dates as a table wants them: the functions live with the other date-times.
#include "platform/iso_date_time.h"
