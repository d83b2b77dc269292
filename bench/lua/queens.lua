-- Backtracking over arrays: the solutions of the eleven-queens problem
-- (programs/queens.script).
local cols, up, down = {}, {}, {}
for i = 0, 20 do cols[i], up[i], down[i] = 0, 0, 0 end

local function place(row, n)
  if row == n then return 1 end
  local count = 0
  for c = 0, n - 1 do
    if cols[c] == 0 and up[row + c] == 0 and down[row - c + n - 1] == 0 then
      cols[c] = 1
      up[row + c] = 1
      down[row - c + n - 1] = 1
      count = count + place(row + 1, n)
      cols[c] = 0
      up[row + c] = 0
      down[row - c + n - 1] = 0
    end
  end
  return count
end

local start = os.clock()
local result = place(0, 11)
local elapsed = os.clock() - start
assert(result == 2680, result)
print(string.format("%.3f", elapsed * 1000))
