// The counting kernel for any processor.
#include "nodes/count_kernel.h"

const CountKernel plainKernel = {CountLeaf, CountOneLeafRange};
