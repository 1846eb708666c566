select x.*,
       sum(x.peso) over (partition by x.sequencial_romaneio) peso_total_romaneio,
       sum(x.peso) over (partition by x.sequencial_pedido) peso_total_Pedido,
       sum(x.peso) over (partition by x.data_embarque) peso_total_data_embarque,
       sum(x.quantidade) over (partition by x.sequencial_pedido) quantidade_total_Pedido,
       sum(x.quantidade) over (partition by x.data_embarque) quantidade_total_data_embarque
  from (select p.sequencial_romaneio, p.sequencial_pedido, p.data_emissao, p.data_entrega,
               p.data_embarque, p.codigo_cliente, p.razao_social_cliente razao_social,
               p.nome_fantasia_Cliente, r.codigo_produto, r.descricao descricao_produto, user,
               sum(case when (i.expedido = 1) and (nvl(i.quantidade_peso,0) > 0) then i.quantidade_peso else decode(i.tipo_unidade_medida, 'U', (i.quantidade * nvl(i.peso_medio_estoque,nvl(r.peso_liquido,0))) , nvl(i.quantidade,0)) end) peso,
               sum(case when i.expedido = 1 then decode(nvl(i.quantidade_expedido,0),0,i.quantidade, nvl(i.quantidade_expedido,0)) else decode(i.tipo_unidade_medida, 'U', nvl(i.quantidade,1), case when (i.quantidade / nvl(i.peso_medio_estoque,nvl(r.peso_liquido, 0))) >= 1 then (i.quantidade / nvl(i.peso_medio_estoque,nvl(r.peso_liquido, 0))) else 1 end ) end) quantidade
          from zorva_ven.v_pedido p, zorva_ven.item_pedido i, zorva_ven.produto r
   where p.sequencial_pedido = i.sequencial_pedido
     and i.sequencial_produto = r.sequencial_produto
     and p.situacao in (case when :p_faturado = 1 then 'A' else 'A' end, case when :p_faturado = 1 then 'F' else 'A' end)
     and decode(:p_data_agendada, 1, p.data_embarque , p.data_entrega ) between :data_inicial and :data_final
     and p.codigo_empresa = decode(:CODIGO_EMPRESA,0,p.CODIGO_EMPRESA,:CODIGO_EMPRESA)
     and r.sequencial_linha = decode(:p_linha_produto,0,r.sequencial_linha,:p_linha_produto)
   group by p.sequencial_romaneio, p.sequencial_pedido, p.data_emissao, p.data_entrega,
            p.data_embarque, p.codigo_cliente, p.razao_social_cliente, p.nome_fantasia_Cliente,
            r.codigo_produto, r.descricao, r.codigo_unidade_peso, r.codigo_unidade_medida, i.tipo_unidade_medida, r.peso_liquido, user) x
 order by x.data_embarque, x.sequencial_romaneio, x.sequencial_pedido, x.data_emissao,
          x.data_entrega, x.codigo_produto, x.descricao_produto