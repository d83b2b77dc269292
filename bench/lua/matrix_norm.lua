-- Double-precision loops with calls in them: ten rounds of the power method
-- on the matrix 1 / ((i+j)(i+j+1)/2 + i + 1) of size 250 (programs/matrix_norm.script).
local function entry(i, j)
  return 1.0 / ((i + j) * (i + j + 1) // 2 + i + 1)
end

local function times(n, v, out)
  for i = 0, n - 1 do
    local s = 0.0
    for j = 0, n - 1 do s = s + entry(i, j) * v[j] end
    out[i] = s
  end
end

local function timesTransposed(n, v, out)
  for i = 0, n - 1 do
    local s = 0.0
    for j = 0, n - 1 do s = s + entry(j, i) * v[j] end
    out[i] = s
  end
end

local start = os.clock()
local n = 250
local u, v, w = {}, {}, {}
for i = 0, n - 1 do u[i] = 1.0 end
for _ = 0, 9 do
  times(n, u, w)
  timesTransposed(n, w, v)
  times(n, v, w)
  timesTransposed(n, w, u)
end
local vbv, vv = 0.0, 0.0
for i = 0, n - 1 do
  vbv = vbv + u[i] * v[i]
  vv = vv + v[i] * v[i]
end
local q = vbv / vv * 1000000000.0
local result = math.tointeger(q >= 0 and math.floor(q) or math.ceil(q))
local elapsed = os.clock() - start
assert(result == 1623646462, result)
print(string.format("%.3f", elapsed * 1000))
