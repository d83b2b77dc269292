-- Two-dimensional indexing in one-dimensional arrays: the product of two
-- 200 x 200 matrices of doubles (programs/matmul.script).
local start = os.clock()
local n = 200
local a, b, c = {}, {}, {}
for i = 0, n - 1 do
  for j = 0, n - 1 do
    a[i * n + j] = (i - j) * 0.5 + 1.0
    b[i * n + j] = (i + j) * 0.25 - 2.0
  end
end
for i = 0, n - 1 do
  for j = 0, n - 1 do
    local s = 0.0
    for k = 0, n - 1 do s = s + a[i * n + k] * b[k * n + j] end
    c[i * n + j] = s
  end
end
local s = 0.0
for i = 0, n * n - 1 do s = s + c[i] * ((i % 7) - 3) end
local result = math.tointeger(s >= 0 and math.floor(s) or math.ceil(s))
local elapsed = os.clock() - start
assert(result == 1533675, result)
print(string.format("%.3f", elapsed * 1000))
