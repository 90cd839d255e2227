// The counting kernel for x86 processors with AVX2: the eight lanes of a group in one register.
#include "nodes/choice.h"
#include "nodes/classify.h"
#include "nodes/count.h"

#if defined(__x86_64__) || defined(__i386__)
// Only the kernel below is built for AVX2: the headers above, whose inline functions other files
// share, stay built for any processor.
#ifdef __clang__
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif
#include "nodes/count_kernel.h"
#ifdef __clang__
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

const CountKernel avx2Kernel = {CountLeaf, CountOneLeafRange};
#else
const CountKernel avx2Kernel = plainKernel;
#endif
