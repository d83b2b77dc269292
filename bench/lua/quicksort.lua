-- Sorting through pointers (programs/quicksort.script): the same quicksort
-- with indices into one table standing for the pointers.
local data = {}

local function swap(a, i, j)
  local t = a[i]
  a[i] = a[j]
  a[j] = t
end

local function sort(a, lo, hi)
  while lo < hi do
    local pivot = a[lo + (hi - lo) // 2]
    local i, j = lo, hi
    while i <= j do
      while a[i] < pivot do i = i + 1 end
      while a[j] > pivot do j = j - 1 end
      if i <= j then
        swap(a, i, j)
        i = i + 1
        j = j - 1
      end
    end
    if j - lo < hi - i then
      sort(a, lo, j)
      lo = i
    else
      sort(a, i, hi)
      hi = j
    end
  end
end

local start = os.clock()
local n = 200000
local seed = 12345
for i = 0, n - 1 do
  seed = (seed * 1103515245 + 12345) & 0xffffffff
  data[i] = (seed >> 16) & 32767
end
sort(data, 0, n - 1)
local sum, bad = 0, 0
for i = 0, n - 1 do
  sum = (sum + data[i] * (i % 13)) % 1000003
  if i > 0 and data[i - 1] > data[i] then bad = bad + 1 end
end
local result = bad == 0 and sum or -1
local elapsed = os.clock() - start
assert(result == 596738, result)
print(string.format("%.3f", elapsed * 1000))
