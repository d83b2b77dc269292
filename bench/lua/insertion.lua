-- Nested loops over an int array: an insertion sort of 6,000 numbers
-- (programs/insertion.script).
local start = os.clock()
local n, seed = 6000, 42
local a = {}
for i = 0, n - 1 do
  seed = (seed * 1103515245 + 12345) & 0xffffffff
  a[i] = (seed >> 16) & 32767
end
for i = 1, n - 1 do
  local key = a[i]
  local j = i - 1
  while j >= 0 and a[j] > key do
    a[j + 1] = a[j]
    j = j - 1
  end
  a[j + 1] = key
end
local sum = 0
for i = 0, n - 1 do sum = (sum * 31 + a[i]) % 1000003 end
local elapsed = os.clock() - start
assert(sum == 796390, sum)
print(string.format("%.3f", elapsed * 1000))
