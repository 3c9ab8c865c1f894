/*
 * Explicitly instantiates PrstRecord for the running record, emitting its member code here.
 */
#include "data/RunningPrstData.h"

#include "data/PrstRecordText.h"

template class PrstRecord<PrstData::RunningPrstData>;
